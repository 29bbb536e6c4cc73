#include "platform/volumes.h"

#include <filesystem>
#include <system_error>

#include "platform/linux/mountinfo.h"

namespace tarnel::platform {

using namespace linux_files;
namespace fs = std::filesystem;

namespace {

// Whether `path` lies at or below `mount`, compared component by component.
bool lies_under(const fs::path& path, const fs::path& mount) {
  auto p = path.begin();
  for (auto m = mount.begin(); m != mount.end(); ++m, ++p) {
    if (m->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *m) return false;
  }
  return true;
}

}  // namespace

// Linux paths are case-sensitive, so unlike drive letters the key keeps its case.
std::string volume_key(const std::string& mount) {
  auto end = mount.find_last_not_of('/');
  return end == std::string::npos ? std::string() : mount.substr(0, end + 1);
}

bool same_mount(const std::string& a, const std::string& b) { return fs::path(a) == fs::path(b); }

std::vector<MountedVolume> mounted_volumes(const SysRoots& roots) {
  std::vector<MountedVolume> out;
  for (const auto& m : read_mounts(roots)) {
    if (is_pseudo_file_system(m.file_system)) continue;
    auto facts = block_facts(roots, m);
    out.push_back({m.mount, label_of(roots, m.source), m.file_system, facts && facts->removable});
  }
  return out;
}

std::vector<std::string> usb_bus_mounts(const SysRoots& roots) {
  std::vector<std::string> out;
  for (const auto& m : read_mounts(roots)) {
    if (m.root != "/" || is_pseudo_file_system(m.file_system)) continue;
    auto facts = block_facts(roots, m);
    if (facts && facts->usb) out.push_back(m.mount);
  }
  return out;
}

std::optional<std::string> program_volume(const SysRoots& roots) {
  std::error_code ec;
  fs::path exe = fs::read_symlink(roots.proc / "self" / "exe", ec);
  if (ec || !exe.is_absolute()) return std::nullopt;
  // The deepest mount above the program, the later one of two at the same
  // place (it covers the earlier).
  const Mount* best = nullptr;
  std::ptrdiff_t best_depth = -1;
  auto mounts = read_mounts(roots);
  for (const auto& m : mounts) {
    fs::path mount(m.mount);
    if (!lies_under(exe, mount)) continue;
    auto depth = std::distance(mount.begin(), mount.end());
    if (depth >= best_depth) {
      best = &m;
      best_depth = depth;
    }
  }
  if (!best || is_pseudo_file_system(best->file_system)) return std::nullopt;
  return best->mount;
}

}  // namespace tarnel::platform
