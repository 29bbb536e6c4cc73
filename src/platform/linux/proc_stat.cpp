/*
 * Reads /proc/stat into a CpuStat: the aggregate "cpu" line gives the overall busy and total
 * ticks, and each "cpuN" line adds one entry to the per-processor list, in file order.
 */
#include "platform/linux/proc_stat.h"

#include "json/text.h"
#include "platform/linux/proc_files.h"

namespace tarnel::platform {

using namespace linux_files;

static ProcessorUsage::Times times_of(const std::vector<std::string_view>& f) {
  // user nice system idle iowait irq softirq steal; guest time is already in user.
  std::uint64_t v[8] = {};
  // Field 0 is the line's label, so the counters start at f[1]; a missing or non-numeric counter
  // counts as zero.
  for (std::size_t i = 0; i < 8 && i + 1 < f.size(); ++i) v[i] = to_u64(f[i + 1]).value_or(0);
  ProcessorUsage::Times t;
  t.busy = v[0] + v[1] + v[2] + v[5] + v[6] + v[7];
  t.total = t.busy + v[3] + v[4];
  return t;
}

std::optional<CpuStat> read_cpu_stat(const SysRoots& roots) {
  thread_local std::string text;
  if (!read_record_into((roots.proc / "stat").c_str(), text)) return std::nullopt;
  CpuStat stat;
  bool seen = false;
  text::for_each_line(text, [&](std::string_view line) {
    if (line.substr(0, 3) != "cpu") return;
    auto f = fields(line);
    if (f.empty()) return;
    if (f[0] == "cpu") {
      stat.overall = times_of(f);
      seen = true;
    } else {
      stat.per.push_back(times_of(f));
    }
  });
  // Without the aggregate line the reading is refused, even when per-processor lines were found.
  if (!seen) return std::nullopt;
  return stat;
}

}  // namespace tarnel::platform
