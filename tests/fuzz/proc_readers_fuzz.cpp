// The Linux readers of /proc, /sys and /etc, and what the summary, the USB
// volume list, the live statistics and the battery make of them, over a
// stand-in tree whose files are the input's pieces (joined with NUL):
//   0 proc/stat  1 proc/meminfo  2 proc/net/dev  3 proc/uptime  4 proc/cpuinfo
//   5 proc/1/stat  6 proc/2/stat  7 proc/self/mountinfo  8 etc/os-release
//   9 proc/sys/kernel/osrelease  10 the battery's files  11 the charger's files
//   (as "name=content" lines)  12 proc/stat, 13 proc/1/stat and 14 proc/net/dev
//   as the live sample reads them a moment later  15 proc/1/cmdline (last, so
//   that it keeps its NULs).
// A missing piece is a missing file. The block devices and labels are fixed.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "fuzz_input.h"
#include "inspect/battery_grade.h"
#include "inspect/live_state.h"
#include "inspect/live_stats.h"
#include "inspect/samples.h"
#include "inspect/storage.h"
#include "inspect/device_info.h"
#include "platform/battery.h"
#include "platform/sysinfo.h"
#include "support/temp_tree.h"
#include "usb/volumes.h"

namespace {

using namespace tarnel;
namespace fs = std::filesystem;

constexpr std::array<const char*, 10> kFiles = {
    "proc/stat",   "proc/meminfo", "proc/net/dev",        "proc/uptime",    "proc/cpuinfo",
    "proc/1/stat", "proc/2/stat",  "proc/self/mountinfo", "etc/os-release", "proc/sys/kernel/osrelease"};
constexpr std::array<const char*, 3> kLaterFiles = {"proc/stat", "proc/1/stat", "proc/net/dev"};
constexpr std::size_t kCommandLine = 15;

constexpr std::array<std::string_view, 20> kSupplyFiles = {
    "type",         "scope",         "present",           "online",           "voltage_now",
    "energy_now",   "charge_now",    "energy_full",       "charge_full",      "energy_full_design",
    "charge_full_design", "voltage_min_design", "power_now", "current_now", "cycle_count",
    "status",       "capacity_level", "technology",       "manufacturer",     "model_name"};

// Removed when the run ends normally.
const testing::TempTree& tree() {
  static const testing::TempTree t(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp");
  static const bool devices = [] {
    // A USB stick (8:0 and its partition 8:1) and an internal SSD (259:0).
    t.write("sys/devices/pci0/usb1/sda/removable", "1\n");
    t.write("sys/devices/pci0/usb1/sda/queue/rotational", "0\n");
    t.write("sys/devices/pci0/usb1/sda/sda1/partition", "1\n");
    t.write("sys/devices/pci0/nvme0n1/removable", "0\n");
    t.write("sys/devices/pci0/nvme0n1/queue/rotational", "0\n");
    t.link("sys/dev/block/8:0", "../../devices/pci0/usb1/sda");
    t.link("sys/dev/block/8:1", "../../devices/pci0/usb1/sda/sda1");
    t.link("sys/dev/block/259:0", "../../devices/pci0/nvme0n1");
    t.link("dev/disk/by-label/My\\x20Stick", "../../sda1");
    return true;
  }();
  (void)devices;
  return t;
}

platform::SysRoots roots() {
  const auto& t = tree();
  return {t / "proc", t / "sys", t / "etc", t / "dev"};
}

void put(const std::string& rel, std::optional<std::string_view> content) {
  std::error_code ec;
  if (!content) {
    fs::remove(tree() / rel, ec);
    return;
  }
  tree().write(rel, std::string(*content));
}

// "name=content" lines, for the names a power supply has.
void put_supply(const std::string& dir, std::optional<std::string_view> lines) {
  std::error_code ec;
  fs::remove_all(tree() / dir, ec);
  if (!lines) return;
  fs::create_directories(tree() / dir, ec);
  std::string_view rest = *lines;
  while (!rest.empty()) {
    auto lf = rest.find('\n');
    auto line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    auto name = line.substr(0, eq);
    if (std::find(kSupplyFiles.begin(), kSupplyFiles.end(), name) == kSupplyFiles.end()) continue;
    tree().write(dir + "/" + std::string(name), std::string(line.substr(eq + 1)));
  }
}

std::optional<platform::VolumeSize> fake_size(const std::string& mount) {
  std::uint64_t total = 20'000'000'000ull * (mount.size() % 4);
  return platform::VolumeSize{total, total / 3};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto p = fuzz::pieces(fuzz::as_text(data, size), kCommandLine + 1);
  auto piece = [&](std::size_t i) { return i < p.size() ? std::optional(p[i]) : std::nullopt; };
  for (std::size_t i = 0; i < kFiles.size(); ++i) put(kFiles[i], piece(i));
  put("proc/1/cmdline", piece(kCommandLine));
  put_supply("power/BAT0", piece(10));
  put_supply("power/AC", piece(11));
  auto r = roots();
  auto power = tree() / "power";

  inspect::DeviceInfo info;
  info.disks = inspect::keep_fixed_disks(platform::read_disks(r, fake_size));
  (void)inspect::pick_system_disk(platform::read_disks(r, fake_size));
  for (const auto& volume : usb::list_usb_volumes({r, fake_size})) {
    fuzz::write_reply(volume);
    (void)platform::volume_key(volume.mount);
  }
  info.os_version = platform::os_long_name(r);
  FUZZ_CHECK(!info.os_version.empty());
  auto brands = platform::processor_brands(r);
  info.cores = brands.size();
  FUZZ_CHECK(platform::logical_processor_count(r) >= 1);
  if (auto m = platform::read_memory(r)) {
    FUZZ_CHECK(m->available_bytes <= m->total_bytes);
    info.ram_gb = inspect::ram_gb(m->total_bytes);
  }
  (void)platform::uptime_secs(r);
  for (const auto& b : platform::read_batteries(power)) fuzz::write_reply(inspect::device_battery(b));
  if (auto b = platform::first_battery(power)) info.battery = inspect::device_battery(*b);
  fuzz::write_reply(info);
  if (auto sample = inspect::battery_sample_from(platform::first_battery(power))) fuzz::write_reply(*sample);

  inspect::LiveState live(r);
  for (std::size_t i = 0; i < kLaterFiles.size(); ++i)
    if (auto later = piece(kFiles.size() + 2 + i)) put(kLaterFiles[i], later);
  fuzz::write_reply(inspect::live_stats(live));
  return 0;
}
