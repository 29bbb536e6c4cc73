#pragma once
// What the disk benchmarks share: their settings from the environment, fio
// runs read from its JSON report, and medians of the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"
#include "platform/process.h"

namespace tarnel::bench {

inline std::filesystem::path bench_folder() {
  const char* dir = std::getenv("TARNEL_BENCH_DIR");
  return std::filesystem::absolute(dir && *dir ? dir : ".");
}

inline unsigned env_number(const char* name, unsigned fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

inline unsigned bench_rounds() { return env_number("TARNEL_BENCH_ROUNDS", 5); }

// Bytes per second of one direction of fio's JSON report, in MB/s.
inline std::optional<double> fio_mbs(const std::vector<std::string>& args, const char* direction) {
  auto out = platform::run_child("fio", args, {.deadline = std::chrono::minutes(10)});
  if (!out || out->exit_code != 0) return std::nullopt;
  auto report = Json::parse(out->out, nullptr, false);
  if (report.is_discarded() || report["jobs"].empty()) return std::nullopt;
  return report["jobs"][0][direction]["bw_bytes"].get<double>() / 1e6;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// "min / median / max" of ours[i] / theirs[i], the rounds taken pair by pair.
inline std::string ratio_spread(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> r;
  for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i)
    if (theirs[i] > 0) r.push_back(ours[i] / theirs[i]);
  if (r.empty()) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f / %.3f / %.3f", *std::min_element(r.begin(), r.end()), median(r),
                *std::max_element(r.begin(), r.end()));
  return text;
}

struct Figures {
  std::vector<double> write_mbs, read_mbs;
};

inline void record(benchmark::State& state, Figures& into, double write_mbs, double read_mbs) {
  into.write_mbs.push_back(write_mbs);
  into.read_mbs.push_back(read_mbs);
  state.counters["write_MBps"] = write_mbs;
  state.counters["read_MBps"] = read_mbs;
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Registers the rounds, runs them, then prints the side-by-side figures and the load around them.
inline int run_and_compare(int argc, char** argv, void (*register_rounds)(), void (*print_comparison)()) {
  const std::string load_before = load_average();
  register_rounds();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_comparison();
  std::printf("load average (1, 5, 15 min) before %s, after %s\n", load_before.c_str(), load_average().c_str());
  return 0;
}

}  // namespace tarnel::bench
