#pragma once
// The mount table and the block devices behind it, private to the Linux
// disk and volume readers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysinfo.h"

namespace tarnel::platform::linux_files {

struct Mount {
  std::string dev_id;  // "major:minor"
  std::string root;    // the folder of the file system mounted here ("/" for all of it)
  std::string mount;
  std::string file_system;
  std::string source;
};

// /proc/self/mountinfo in the system's order, escapes decoded.
std::vector<Mount> read_mounts(const SysRoots& roots);

// Kernel and memory file systems, overlays and snap images: not volumes.
bool is_pseudo_file_system(std::string_view type);

struct BlockFacts {
  bool removable = false;
  bool usb = false;
  DiskKind kind = DiskKind::unknown;
};

// Facts of the whole disk behind a mount (a partition's parent), found by
// its device number, else by the device named as its source (fuseblk).
std::optional<BlockFacts> block_facts(const SysRoots& roots, const Mount& mount);

// The label udev lists for the device, else empty.
std::string label_of(const SysRoots& roots, const std::string& device);

}  // namespace tarnel::platform::linux_files
