/*
 * Reads processor details from the system: brand names from the registry, one per logical
 * processor, and busy and total times per processor from a native performance query, summed into
 * an overall figure. Both size their results by logical_processor_count.
 */
#include <windows.h>

#include <winternl.h>

#include <vector>

#include "platform/cpu_stat.h"
#include "platform/sysinfo.h"
#include "platform/windows/registry.h"

namespace tarnel::platform {

std::vector<std::string> processor_brands(const SysRoots& roots) {
  std::vector<std::string> brands(logical_processor_count(roots));
  for (std::size_t i = 0; i < brands.size(); ++i) {
    auto key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\" + std::to_string(i);
    brands[i] = windows::registry_text(HKEY_LOCAL_MACHINE, key, "ProcessorNameString").value_or("");
  }
  return brands;
}

unsigned logical_processor_count(const SysRoots&) {
  DWORD n = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  // Zero becomes one, so buffers sized by this count are never empty.
  return n == 0 ? 1 : static_cast<unsigned>(n);
}

// Kernel time includes the idle time; both in 100 ns units.
std::optional<CpuStat> read_cpu_stat(const SysRoots& roots) {
  std::vector<SYSTEM_PROCESSOR_PERFORMANCE_INFORMATION> per(logical_processor_count(roots));
  ULONG size = 0;
  NTSTATUS rc = ::NtQuerySystemInformation(SystemProcessorPerformanceInformation, per.data(),
                                           static_cast<ULONG>(per.size() * sizeof per[0]), &size);
  if (rc < 0) return std::nullopt;
  // The query reports the bytes it filled; the vector is cut to the entries actually returned.
  per.resize(size / sizeof per[0]);
  if (per.empty()) return std::nullopt;
  CpuStat stat;
  for (const auto& p : per) {
    auto idle = static_cast<std::uint64_t>(p.IdleTime.QuadPart);
    auto total = static_cast<std::uint64_t>(p.KernelTime.QuadPart) + static_cast<std::uint64_t>(p.UserTime.QuadPart);
    // Busy is the non-idle time, clamped at zero: kernel 700, user 200 and idle 600 give total 900
    // and busy 300.
    ProcessorUsage::Times t{total > idle ? total - idle : 0, total};
    stat.per.push_back(t);
    stat.overall.busy += t.busy;
    stat.overall.total += t.total;
  }
  return stat;
}

}  // namespace tarnel::platform
