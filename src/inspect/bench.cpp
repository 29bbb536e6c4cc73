/*
 * Runs the benchmark in a fixed order: the disk test in the temporary folder, a single-thread loop
 * lasting two ticks, then a ten-tick load on every load thread. The load's per-tick counters give
 * the all-core score and the kept speed. A disk test that cannot run leaves only its own fields
 * empty, while a failed load run discards the whole result.
 */
#include "inspect/bench.h"

#include <atomic>
#include <cmath>
#include <system_error>

#include "inspect/spin_kernel.h"
#include "json/numbers.h"
#include "platform/direct_io.h"
#include "platform/known_folders.h"
#include "platform/process_id.h"
#include "platform/sysinfo.h"
#include "usb/speed_test_file.h"

namespace tarnel::inspect {
namespace {

void disk_test(const BenchmarkOptions& options, BenchmarkResult& out) {
  auto path = options.temp_folder / speed_file_name();
  // A new file of our own, never one found in a shared folder nor a link;
  // only a file made here is removed afterwards.
  if (!platform::DirectFile::create(path, platform::CreateMode::exclusive)) return;
  auto speeds = usb::speed_test_file(path, options.disk_mib);
  std::error_code ignored;
  // The file is removed whether or not the test succeeded, and a failed removal is ignored.
  std::filesystem::remove(path, ignored);
  if (!speeds) return;
  out.disk_write_mbs = speeds->write_mbs;
  out.disk_read_mbs = speeds->read_mbs;
}

std::uint32_t single_thread_score(LoadClock::duration tick) {
  auto start = LoadClock::now();
  std::uint64_t acc = 0, count = 0;
  while (LoadClock::now() - start < 2 * tick) {
    // Feeding count ^ acc back in makes each step depend on the one before it.
    acc += spin_kernel(count ^ acc);
    ++count;
  }
  keep_value(acc);
  // t is the real elapsed time in ticks, because the loop runs slightly past two ticks; 6000000
  // steps over t = 2.0 score 6000000 / 2 / 1000 = 3000.
  double t = std::chrono::duration<double>(LoadClock::now() - start).count() /
             std::chrono::duration<double>(tick).count();
  return json::saturate_u32(std::round(static_cast<double>(count) / t / 1000.0));
}

}  // namespace

std::uint32_t multi_score(const std::array<std::uint64_t, 10>& c) {
  double sum = 0;
  for (auto v : c) sum += static_cast<double>(v);
  // This is the mean per-tick count in thousands: counters summing 50000000 give 5000000 per tick,
  // a score of 5000.
  return json::saturate_u32(std::round(sum / 10.0 / 1000.0));
}

std::uint32_t sustain_pct(const std::array<std::uint64_t, 10>& c) {
  // Compares ticks 8 and 9 against ticks 1 and 2, leaving tick 0 out. Early 1000 + 1000 and late
  // 900 + 900 give 90, and a faster end is held to 100.
  double early = static_cast<double>(c[1]) + static_cast<double>(c[2]);
  if (early == 0) return 100;
  double pct = std::round((static_cast<double>(c[8]) + static_cast<double>(c[9])) / early * 100.0);
  return pct > 100 ? 100 : json::saturate_u32(pct);
}

std::string speed_file_name() {
  static std::atomic<unsigned> runs{0};
  // fetch_add returns the count before the increment, so the first run is 0; the process id keeps
  // separate processes apart.
  return "tarnel-speed-" + std::to_string(platform::current_process_id()) + "-" + std::to_string(runs.fetch_add(1)) + ".tmp";
}

BenchmarkOptions default_benchmark_options() {
  BenchmarkOptions o;
  o.temp_folder = platform::temp_folder();
  o.processors = platform::logical_processor_count();
  return o;
}

std::optional<BenchmarkResult> run_benchmark_suite(const BenchmarkOptions& options) {
  BenchmarkResult out;
  const unsigned n = load_thread_count(options.processors);
  disk_test(options, out);
  out.cpu_single = single_thread_score(options.tick);

  LoadRun run(10, options.tick);
  // A failed load run discards the disk and single-thread figures already measured.
  if (!run_load(run, n, options.starter)) return std::nullopt;
  std::array<std::uint64_t, 10> c{};
  for (std::size_t k = 0; k < c.size(); ++k) c[k] = run.counters[k].load();
  out.cpu_multi = multi_score(c);
  out.cpu_sustain_pct = sustain_pct(c);
  out.threads = n;
  return out;
}

void to_json(Json& j, const BenchmarkResult& r) {
  j["disk_write_mbs"] = r.disk_write_mbs;
  j["disk_read_mbs"] = r.disk_read_mbs;
  j["cpu_single"] = r.cpu_single;
  j["cpu_multi"] = r.cpu_multi;
  j["threads"] = r.threads;
  j["cpu_sustain_pct"] = r.cpu_sustain_pct;
}

Json run_benchmarks() { return Json(run_benchmark_suite(default_benchmark_options()).value_or(BenchmarkResult{})); }

Json run_benchmarks_fallback() { return Json(BenchmarkResult{}); }

}  // namespace tarnel::inspect
