/*
 * Runs the processor stress test. The requested seconds are clamped, load threads are started
 * through run_load with a count from load_thread_count, and each per-tick counter is read as
 * thousands of kernel calls. stress_cpu sizes the run to the logical processors and answers an
 * empty array when a thread fails to start.
 */
#include "inspect/stress.h"

#include <algorithm>

#include "platform/sysinfo.h"

namespace tarnel::inspect {

// 0 becomes 5, 60 stays 60, and 600 becomes 120.
std::uint64_t stress_seconds(std::uint64_t requested) { return std::clamp<std::uint64_t>(requested, 5, 120); }

std::optional<std::vector<std::uint32_t>> run_stress(std::uint64_t secs, unsigned processors,
                                                     LoadClock::duration tick, const ThreadStarter& starter) {
  LoadRun run(stress_seconds(secs), tick);
  if (!run_load(run, load_thread_count(processors), starter)) return std::nullopt;
  std::vector<std::uint32_t> out;
  out.reserve(run.counter_count);
  for (std::size_t k = 0; k < run.counter_count; ++k)
    out.push_back(static_cast<std::uint32_t>(run.counters[k].load() / 1000));
  return out;
}

Json stress_cpu(std::uint64_t secs) {
  auto seconds = run_stress(secs, platform::logical_processor_count());
  if (!seconds) return Json::array();
  return Json(*seconds);
}

}  // namespace tarnel::inspect
