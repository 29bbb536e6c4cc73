/*
 * Lists mounted volumes as disks: each mount from read_mounts that has block-device facts and a
 * size from the given sizer, at most one per device id. volume_size is the statvfs sizer. Total is
 * all blocks times the fragment size; available is the blocks free to unprivileged users times the
 * same size.
 */
#include <sys/statvfs.h>

#include <set>
#include <system_error>

#include "platform/linux/mountinfo.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;
namespace fs = std::filesystem;

std::optional<VolumeSize> volume_size(const std::string& mount) {
  struct statvfs s {};
  if (::statvfs(mount.c_str(), &s) != 0) return std::nullopt;
  return VolumeSize{static_cast<std::uint64_t>(s.f_blocks) * s.f_frsize,
                    static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize};
}

std::vector<Disk> read_disks(const SysRoots& roots, const VolumeSizer& sizer) {
  std::vector<Disk> out;
  std::set<std::string> seen;
  for (const auto& m : read_mounts(roots)) {
    // Device ids with major number 0 have no block device behind them. A device already listed
    // under another mount is skipped.
    if (m.dev_id.rfind("0:", 0) == 0 || seen.count(m.dev_id)) continue;
    auto facts = block_facts(roots, m);
    if (!facts) continue;
    auto size = sizer(m.mount);
    if (!size) continue;
    // A device is marked seen only once a mount of it passes, so a later mount of the same device
    // can still be listed if an earlier one failed.
    seen.insert(m.dev_id);
    Disk d;
    d.mount = m.mount;
    d.device = m.source;
    d.file_system = m.file_system;
    d.name = label_of(roots, m.source);
    // Without a label, the name is the last part of the source, such as sda1 for /dev/sda1.
    if (d.name.empty()) d.name = fs::path(m.source).filename().string();
    d.total_bytes = size->total_bytes;
    d.available_bytes = size->available_bytes;
    d.usb = facts->usb;
    // A USB disk always counts as removable.
    d.removable = facts->removable || facts->usb;
    d.kind = facts->kind;
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace tarnel::platform
