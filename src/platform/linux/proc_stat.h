#pragma once
// The processor time counters of /proc/stat, private to the Linux readers.
#include <optional>
#include <vector>

#include "platform/sysinfo.h"

namespace tarnel::platform {

struct CpuStat {
  ProcessorUsage::Times overall;
  std::vector<ProcessorUsage::Times> per;
};

std::optional<CpuStat> read_cpu_stat(const SysRoots& roots);

}  // namespace tarnel::platform
