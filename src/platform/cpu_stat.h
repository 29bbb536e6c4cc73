#pragma once
// Processor time counters since the system started, private to the readers.
#include <optional>
#include <vector>

#include "platform/sysinfo.h"

namespace tarnel::platform {

struct CpuStat {
  ProcessorUsage::Times overall;
  std::vector<ProcessorUsage::Times> per;  // one per logical processor
};

std::optional<CpuStat> read_cpu_stat(const SysRoots& roots);

}  // namespace tarnel::platform
