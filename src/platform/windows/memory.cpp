#include <windows.h>

#include "platform/sysinfo.h"

namespace tarnel::platform {

std::optional<Memory> read_memory(const SysRoots&) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return std::nullopt;
  Memory m;
  m.total_bytes = status.ullTotalPhys;
  m.available_bytes = status.ullAvailPhys;
  // The page file's figures count physical memory as well; what lies beyond
  // it is the swap.
  std::uint64_t page_total = status.ullTotalPageFile > status.ullTotalPhys ? status.ullTotalPageFile - status.ullTotalPhys : 0;
  std::uint64_t committed = status.ullTotalPageFile - status.ullAvailPageFile;
  std::uint64_t in_use = status.ullTotalPhys - status.ullAvailPhys;
  m.swap_total_bytes = page_total;
  std::uint64_t swapped = committed > in_use ? committed - in_use : 0;
  m.swap_used_bytes = swapped < page_total ? swapped : page_total;
  return m;
}

}  // namespace tarnel::platform
