#include <sys/statvfs.h>

#include <set>
#include <system_error>

#include "json/text.h"
#include "platform/linux/proc_files.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;
namespace fs = std::filesystem;

namespace {

// mountinfo writes blanks, tabs, line feeds and backslashes as \ooo.
std::string unescape_octal(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && s.size() - i >= 4 && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' &&
        s[i + 3] <= '7') {
      out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// udev writes unsafe characters of a label as \xHH.
std::string unescape_hex(std::string_view s) {
  std::string out;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && s.size() - i >= 4 && s[i + 1] == 'x' && hex(s[i + 2]) >= 0 && hex(s[i + 3]) >= 0) {
      out.push_back(static_cast<char>(hex(s[i + 2]) * 16 + hex(s[i + 3])));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

struct Mount {
  std::string dev_id;  // "major:minor"
  std::string mount;
  std::string file_system;
  std::string source;
};

std::vector<Mount> read_mounts(const SysRoots& roots) {
  std::vector<Mount> out;
  auto text = read_text(roots.proc / "self" / "mountinfo");
  if (!text) return out;
  text::for_each_line(*text, [&](std::string_view line) {
    auto f = fields(line);
    std::size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (f.size() < 5 || dash + 2 >= f.size()) return;
    out.push_back({std::string(f[2]), unescape_octal(f[4]), std::string(f[dash + 1]), unescape_octal(f[dash + 2])});
  });
  return out;
}

struct BlockFacts {
  bool removable = false;
  bool usb = false;
  DiskKind kind = DiskKind::unknown;
};

// Removable flag and rotation belong to the whole disk, not its partition.
std::optional<BlockFacts> block_facts(const SysRoots& roots, const std::string& dev_id) {
  std::error_code ec;
  fs::path node = fs::canonical(roots.sys / "dev" / "block" / dev_id, ec);
  if (ec) return std::nullopt;
  fs::path whole = fs::exists(node / "partition", ec) ? node.parent_path() : node;
  BlockFacts b;
  b.removable = read_int(whole / "removable").value_or(0) == 1;
  b.usb = whole.string().find("/usb") != std::string::npos;
  auto rot = read_int(whole / "queue" / "rotational");
  if (rot) b.kind = *rot == 1 ? DiskKind::hdd : DiskKind::ssd;
  return b;
}

std::string label_of(const SysRoots& roots, const std::string& device) {
  std::error_code ec;
  fs::path dev = fs::weakly_canonical(device, ec);
  for (const auto& e : fs::directory_iterator(roots.dev / "disk" / "by-label", ec)) {
    std::error_code ec2;
    fs::path target = fs::read_symlink(e.path(), ec2);
    if (ec2) continue;
    if (target.filename() == dev.filename()) return unescape_hex(e.path().filename().string());
  }
  return {};
}

}  // namespace

const char* disk_kind_text(DiskKind kind) {
  switch (kind) {
    case DiskKind::ssd: return "ssd";
    case DiskKind::hdd: return "hdd";
    default: return "unknown";
  }
}

std::optional<VolumeSize> statvfs_size(const std::string& mount) {
  struct statvfs s {};
  if (::statvfs(mount.c_str(), &s) != 0) return std::nullopt;
  return VolumeSize{static_cast<std::uint64_t>(s.f_blocks) * s.f_frsize,
                    static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize};
}

std::vector<Disk> read_disks(const SysRoots& roots, const VolumeSizer& sizer) {
  std::vector<Disk> out;
  std::set<std::string> seen;
  for (const auto& m : read_mounts(roots)) {
    if (m.dev_id.rfind("0:", 0) == 0 || seen.count(m.dev_id)) continue;
    auto facts = block_facts(roots, m.dev_id);
    if (!facts) continue;
    auto size = sizer(m.mount);
    if (!size) continue;
    seen.insert(m.dev_id);
    Disk d;
    d.mount = m.mount;
    d.device = m.source;
    d.file_system = m.file_system;
    d.name = label_of(roots, m.source);
    if (d.name.empty()) d.name = fs::path(m.source).filename().string();
    d.total_bytes = size->total_bytes;
    d.available_bytes = size->available_bytes;
    d.usb = facts->usb;
    d.removable = facts->removable || facts->usb;
    d.kind = facts->kind;
    out.push_back(std::move(d));
  }
  return out;
}

std::optional<Disk> system_disk(const SysRoots& roots, const VolumeSizer& sizer) {
  for (auto& d : read_disks(roots, sizer))
    if (d.mount == "/") return d;
  return std::nullopt;
}

}  // namespace tarnel::platform
