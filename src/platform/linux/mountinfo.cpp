/*
 * Parses /proc/self/mountinfo into Mount records and looks up the block devices behind them.
 * read_mounts finds each line's separator dash to reach the type and source, decoding octal
 * escapes. block_facts goes from a mount's device number, or from its /dev source for anonymous
 * devices, to the sysfs folder of the whole disk and reads its removable, rotational and USB
 * facts. label_of matches a device against udev's by-label links.
 */
#include "platform/linux/mountinfo.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "json/text.h"
#include "platform/linux/proc_files.h"

namespace tarnel::platform::linux_files {
namespace fs = std::filesystem;
namespace {

// mountinfo writes blanks, tabs, line feeds and backslashes as \ooo.
std::string unescape_octal(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only three octal digits with the first at most 3 are decoded, so the value fits in a byte;
    // example: \040 gives 32, a blank.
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
    // Example: \x2f gives 47; a backslash without x and two hex digits stays as written.
    if (s[i] == '\\' && s.size() - i >= 4 && s[i + 1] == 'x' && hex(s[i + 2]) >= 0 && hex(s[i + 3]) >= 0) {
      out.push_back(static_cast<char>(hex(s[i + 2]) * 16 + hex(s[i + 3])));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

std::optional<BlockFacts> facts_at(const fs::path& link) {
  std::error_code ec;
  fs::path node = fs::canonical(link, ec);
  if (ec) return std::nullopt;
  // A partition's sysfs folder has a partition file; its parent folder is the whole disk, which
  // holds removable and queue.
  fs::path whole = fs::exists(node / "partition", ec) ? node.parent_path() : node;
  BlockFacts b;
  b.removable = read_int(whole / "removable").value_or(0) == 1;
  // USB is judged by a /usb part in the resolved device path.
  b.usb = whole.string().find("/usb") != std::string::npos;
  auto rot = read_int(whole / "queue" / "rotational");
  if (rot) b.kind = *rot == 1 ? DiskKind::hdd : DiskKind::ssd;
  return b;
}

}  // namespace

std::vector<Mount> read_mounts(const SysRoots& roots) {
  std::vector<Mount> out;
  auto text = read_text(roots.proc / "self" / "mountinfo");
  if (!text) return out;
  text::for_each_line(*text, [&](std::string_view line) {
    auto f = fields(line);
    // Optional fields start at index 6 and end at the lone dash, and the type and source follow
    // it; example: with no optional fields f[6] is the dash, the type is f[7] and the source f[8].
    std::size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (f.size() < 5 || dash + 2 >= f.size()) return;
    out.push_back({std::string(f[2]), unescape_octal(f[3]), unescape_octal(f[4]), unescape_octal(f[dash + 1]),
                   unescape_octal(f[dash + 2])});
  });
  return out;
}

bool is_pseudo_file_system(std::string_view type) {
  static constexpr std::array<std::string_view, 33> kPseudo = {
      "autofs",    "binfmt_misc", "bpf",      "cgroup",   "cgroup2",   "configfs",   "debugfs",
      "devpts",    "devtmpfs",    "efivarfs", "fusectl",  "hugetlbfs", "mqueue",     "nsfs",
      "overlay",   "proc",        "pstore",   "ramfs",    "rpc_pipefs", "securityfs", "selinuxfs",
      "squashfs",  "sysfs",       "tmpfs",    "tracefs",  "nfsd",      "aufs",       "fuse.gvfsd-fuse",
      "fuse.lxcfs", "fuse.portal", "fuse.snapfuse", "zfs_snapshot", "devfs"};
  // A linear scan with exact matches, so a fuse type counts only when it is listed.
  for (auto p : kPseudo)
    if (type == p) return true;
  return false;
}

std::optional<BlockFacts> block_facts(const SysRoots& roots, const Mount& mount) {
  if (mount.dev_id.rfind("0:", 0) != 0) return facts_at(roots.sys / "dev" / "block" / mount.dev_id);
  // Devices number 0 are anonymous: fuseblk names its partition as the source only.
  if (mount.source.rfind("/dev/", 0) != 0) return std::nullopt;
  return facts_at(roots.sys / "class" / "block" / fs::path(mount.source).filename());
}

std::string label_of(const SysRoots& roots, const std::string& device) {
  std::error_code ec;
  fs::path dev = fs::weakly_canonical(device, ec);
  for (const auto& e : fs::directory_iterator(roots.dev / "disk" / "by-label", ec)) {
    std::error_code ec2;
    fs::path target = fs::read_symlink(e.path(), ec2);
    if (ec2) continue;
    // Only the last names of the link target and of the device are compared.
    if (target.filename() == dev.filename()) return unescape_hex(e.path().filename().string());
  }
  return {};
}

}  // namespace tarnel::platform::linux_files
