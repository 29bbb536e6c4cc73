// One live_stats sample against one run of `ps` that reads the same facts
// (process names, usage and resident memory).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "inspect/live_stats.h"
#include "core/runners.h"
#include "json/reply_text.h"

namespace {

void BM_LiveStatsSample(benchmark::State& state) {
  tarnel::inspect::LiveState live;
  std::size_t processes = 0;
  for (auto _ : state) {
    auto reply = tarnel::json::reply_text(tarnel::inspect::live_stats(live));
    benchmark::DoNotOptimize(reply);
    processes = live.processes.processes().size();
  }
  state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_LiveStatsSample)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_PsRun(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) {
    auto out = tarnel::core::run_capture("ps", {"-e", "-o", "pid,comm,pcpu,rss"});
    benchmark::DoNotOptimize(out);
    lines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
  }
  state.counters["processes"] = static_cast<double>(lines > 0 ? lines - 1 : 0);
}
BENCHMARK(BM_PsRun)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
