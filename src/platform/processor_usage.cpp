/*
 * Turns cumulative processor counters from read_cpu_stat into percentages between refreshes,
 * overall and per processor. The same overall total and processor count feed ProcessTable's
 * refresh_over.
 */
#include "platform/cpu_stat.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

ProcessorUsage::ProcessorUsage(SysRoots roots) : roots_(std::move(roots)) {}

static float usage_between(const ProcessorUsage::Times& before, const ProcessorUsage::Times& now) {
  // If no time passed or the total went back, the result is 0. Busy time that went back counts as
  // 0, and the result is capped at 100: busy +150 over total +100 gives 100.
  if (now.total <= before.total) return 0.0f;
  std::uint64_t busy = now.busy > before.busy ? now.busy - before.busy : 0;
  float pct = static_cast<float>(busy) / static_cast<float>(now.total - before.total) * 100.0f;
  return pct > 100.0f ? 100.0f : pct;
}

void ProcessorUsage::refresh() {
  auto stat = read_cpu_stat(roots_);
  // An unreadable stat keeps the last percentages and counters.
  if (!stat) return;
  overall_ = usage_between(overall_times_, stat->overall);
  overall_times_ = stat->overall;
  per_.assign(stat->per.size(), 0.0f);
  // resize keeps the existing entries, so a processor new since the last refresh is compared
  // against zeros.
  per_times_.resize(stat->per.size());
  for (std::size_t i = 0; i < stat->per.size(); ++i) {
    per_[i] = usage_between(per_times_[i], stat->per[i]);
    per_times_[i] = stat->per[i];
  }
}

void ProcessTable::refresh() {
  auto stat = read_cpu_stat(roots_);
  refresh_over(stat ? stat->overall.total : 0, stat ? static_cast<unsigned>(stat->per.size()) : 0);
}

void ProcessTable::refresh(const ProcessorUsage& processors) {
  // Uses the counters the given ProcessorUsage already read, so its refresh should come first; the
  // processor count is the size of its per-processor list.
  refresh_over(processors.overall_times().total, static_cast<unsigned>(processors.per_processor_pct().size()));
}

}  // namespace tarnel::platform
