#pragma once
// The volumes Windows has mounted, by drive letter and by folder.
#include <windows.h>

#include <string>
#include <vector>

namespace tarnel::platform::windows {

struct Drive {
  std::wstring root;  // "E:\\", or a folder the volume is mounted into, with its final "\\"
  UINT type = DRIVE_UNKNOWN;  // GetDriveType's answer
  std::string label;
  std::string file_system;
};

// Local volumes with a readable file system: drive letters first, A to Z,
// then volumes mounted into folders. Network, RAM and empty drives are left out.
std::vector<Drive> local_drives();

}  // namespace tarnel::platform::windows
