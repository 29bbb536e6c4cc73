#pragma once
// Mounted volumes with the facts the USB volume list filters on, and the
// volume that holds the running program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sysinfo.h"

namespace tarnel::platform {

// The mount text that stands for the system drive.
#if defined(_WIN32)
inline constexpr const char* kSystemMount = "C:\\";
#else
inline constexpr const char* kSystemMount = "/";
#endif

// A mount text as the volume filters compare it: trailing separators
// dropped, and on Windows upper-cased ("e:\\" gives "E:"; "/" gives "").
std::string volume_key(const std::string& mount);

// Whether two mount paths name the same place, component by component: on
// Windows without regard to case, "\\" and "/" alike.
bool same_mount(const std::string& a, const std::string& b);

// Sizes are not part of it: volume_size (sysinfo.h) gives them, and a
// caller asks only for the volumes it keeps, so a hung network share never
// stalls a listing.
struct MountedVolume {
  std::string mount;  // as the system reports it, escapes decoded
  std::string label;  // empty when the volume has none
  std::string file_system;
  bool removable = false;  // the disk behind it is marked removable
};

// Every mounted file system that is a volume, in the system's order;
// pseudo and virtual file systems are not volumes. A mount point reported
// twice is listed twice.
std::vector<MountedVolume> mounted_volumes(const SysRoots& roots = {});

// The mount points at which a partition of a disk attached through USB is
// mounted as a whole (a bind mount of one of its folders is not), in the
// system's order.
std::vector<std::string> usb_bus_mounts(const SysRoots& roots = {});

// The mount point of the volume that holds the running program. Nothing
// when its path is unknown or it lies on a pseudo file system.
std::optional<std::string> program_volume(const SysRoots& roots = {});

}  // namespace tarnel::platform
