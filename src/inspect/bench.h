#pragma once
// The benchmark: disk speed of the temporary folder, single-thread and
// all-core processor scores, and how much speed the processor keeps.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "inspect/load_threads.h"
#include "json/json.h"

namespace tarnel::inspect {

struct BenchmarkResult {
  std::optional<double> disk_write_mbs;
  std::optional<double> disk_read_mbs;
  std::optional<std::uint32_t> cpu_single;
  std::optional<std::uint32_t> cpu_multi;
  std::uint64_t threads = 0;
  std::optional<std::uint32_t> cpu_sustain_pct;
};
void to_json(Json& j, const BenchmarkResult& result);

struct BenchmarkOptions {
  std::filesystem::path temp_folder;
  unsigned processors = 1;  // as the system reports them; 0 runs one thread
  std::uint32_t disk_mib = 512;
  LoadClock::duration tick = std::chrono::seconds(1);
  ThreadStarter starter = start_plain_thread;
};

// The options of a real run: the user's temporary folder and every processor.
BenchmarkOptions default_benchmark_options();

// Nothing when the run ends abnormally (a load thread could not be started).
std::optional<BenchmarkResult> run_benchmark_suite(const BenchmarkOptions& options);

// The all-core score and the kept speed from the ten per-second counters.
std::uint32_t multi_score(const std::array<std::uint64_t, 10>& c);
std::uint32_t sustain_pct(const std::array<std::uint64_t, 10>& c);

// The test file's name, unique to each run of this process.
std::string speed_file_name();

Json run_benchmarks();
Json run_benchmarks_fallback();

}  // namespace tarnel::inspect
