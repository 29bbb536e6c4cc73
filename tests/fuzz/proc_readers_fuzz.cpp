// The Linux readers of /proc, /sys and /etc, and what the summary, the USB
// volume list, the live statistics and the battery make of them, over a
// stand-in tree. The input's first byte picks the family (see fuzz::family):
// 0 disks and USB volumes, 1 system, memory and processors, 2 batteries,
// 3 live statistics. The rest is the tree's files as pieces (joined with NUL):
//   0 proc/stat  1 proc/meminfo  2 proc/net/dev  3 proc/uptime  4 proc/cpuinfo
//   5 proc/1/stat  6 proc/2/stat  7 proc/self/mountinfo  8 etc/os-release
//   9 proc/sys/kernel/osrelease  10 the battery's files  11 the charger's files
//   (as "name=content" lines)  12 proc/stat, 13 proc/1/stat and 14 proc/net/dev
//   as the live sample reads them a moment later  15 proc/1/cmdline (last, so
//   that it keeps its NULs).
// A missing piece is a missing file. Every family sees the whole tree; the
// block devices and labels are fixed.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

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

// Pieces 0 to 11 fill these places; 12 to 14 rewrite kLater for the live
// sample; 15 is the command line.
struct Place {
  const char* path;
  bool supply = false;
};
constexpr std::array<Place, 13> kPlaces = {{{"proc/stat"}, {"proc/meminfo"}, {"proc/net/dev"}, {"proc/uptime"},
                                            {"proc/cpuinfo"}, {"proc/1/stat"}, {"proc/2/stat"},
                                            {"proc/self/mountinfo"}, {"etc/os-release"},
                                            {"proc/sys/kernel/osrelease"}, {"power/BAT0", true},
                                            {"power/AC", true}, {"proc/1/cmdline"}}};
constexpr std::size_t kFilled = 12;
constexpr std::array<std::size_t, 3> kLater = {0, 5, 2};
constexpr std::size_t kCommandLine = 15;
constexpr std::size_t kCommandLinePlace = 12;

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
    for (const auto& p : kPlaces) fs::create_directories((t / p.path).parent_path());
    return true;
  }();
  (void)devices;
  return t;
}

platform::SysRoots roots() {
  const auto& t = tree();
  return {t / "proc", t / "sys", t / "etc", t / "dev"};
}

// One open and write: a stream costs more than the readers it feeds.
void write_file(const fs::path& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0);
  while (!content.empty()) {
    auto n = ::write(fd, content.data(), content.size());
    FUZZ_CHECK(n > 0);
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

void put_file(const fs::path& path, std::optional<std::string_view> content) {
  std::error_code ec;
  if (!content) {
    fs::remove(path, ec);
    return;
  }
  write_file(path, *content);
}

// "name=content" lines, for the names a power supply has.
void put_supply(const fs::path& dir, std::optional<std::string_view> lines) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!lines) return;
  fs::create_directories(dir, ec);
  std::string_view rest = *lines;
  while (!rest.empty()) {
    auto lf = rest.find('\n');
    auto line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    auto name = line.substr(0, eq);
    if (std::find(kSupplyFiles.begin(), kSupplyFiles.end(), name) == kSupplyFiles.end()) continue;
    write_file(dir / name, line.substr(eq + 1));
  }
}

// A place of the tree with what it holds now: a piece equal to the one
// before costs no write. The text keeps the room it is given at the first
// input, so a run frees what it allocates and LeakSanitizer's per-input
// check stays away.
class StandIn {
 public:
  explicit StandIn(const Place& place) : path_(tree() / place.path), supply_(place.supply) { text_.reserve(4096); }

  void hold(std::optional<std::string_view> content) {
    if (present_ == content.has_value() && (!content || text_ == *content)) return;
    present_ = content.has_value();
    text_.assign(content.value_or(std::string_view()));
    supply_ ? put_supply(path_, content) : put_file(path_, content);
  }

 private:
  fs::path path_;
  bool supply_;
  bool present_ = false;
  std::string text_;
};

StandIn& place(std::size_t i) {
  static std::vector<StandIn> all(kPlaces.begin(), kPlaces.end());
  return all[i];
}

std::optional<platform::VolumeSize> fake_size(const std::string& mount) {
  std::uint64_t total = 20'000'000'000ull * (mount.size() % 4);
  return platform::VolumeSize{total, total / 3};
}

using Pieces = std::vector<std::string_view>;

std::optional<std::string_view> piece(const Pieces& p, std::size_t i) {
  return i < p.size() ? std::optional(p[i]) : std::nullopt;
}

void read_disks(const Pieces&) {
  auto r = roots();
  inspect::DeviceInfo info;
  auto disks = platform::read_disks(r, fake_size);
  info.disks = inspect::keep_fixed_disks(disks);
  (void)inspect::pick_system_disk(disks);
  for (const auto& volume : usb::list_usb_volumes({r, fake_size})) {
    fuzz::write_reply(volume);
    (void)platform::volume_key(volume.mount);
  }
  fuzz::write_reply(info);
}

void read_system(const Pieces&) {
  auto r = roots();
  inspect::DeviceInfo info;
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
  fuzz::write_reply(info);
}

void read_battery(const Pieces&) {
  auto power = tree() / "power";
  inspect::DeviceInfo info;
  for (const auto& b : platform::read_batteries(power)) fuzz::write_reply(inspect::device_battery(b));
  auto first = platform::first_battery(power);
  if (first) info.battery = inspect::device_battery(*first);
  fuzz::write_reply(info);
  if (auto sample = inspect::battery_sample_from(first)) fuzz::write_reply(*sample);
}

void read_live(const Pieces& p) {
  inspect::LiveState live(roots());
  for (std::size_t i = 0; i < kLater.size(); ++i)
    if (auto later = piece(p, kFilled + i)) place(kLater[i]).hold(later);
  fuzz::write_reply(inspect::live_stats(live));
}

using Reader = void (*)(const Pieces&);
constexpr std::array<Reader, 4> kFamilies = {read_disks, read_system, read_battery, read_live};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto f = fuzz::family(fuzz::as_text(data, size), kFamilies.size());
  if (!f) return 0;
  auto p = fuzz::pieces(f->rest, kCommandLine + 1);
  for (std::size_t i = 0; i < kFilled; ++i) place(i).hold(piece(p, i));
  place(kCommandLinePlace).hold(piece(p, kCommandLine));
  kFamilies[f->index](p);
  return 0;
}
