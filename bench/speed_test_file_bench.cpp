// Our timed file test against fio on the same folder, same size and the same
// access: sequential 8 MiB writes through to the device with a final sync,
// then 8 MiB direct reads. Prints both and the ratio of ours to fio's.
//
//   speed_test_file_bench [--benchmark_...]   folder: TARNEL_BENCH_DIR (default .)
//                                             size:   TARNEL_BENCH_MIB (default 512)
//                                             rounds: TARNEL_BENCH_ROUNDS (default 5)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "usb/speed_test_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnel::bench;

Figures g_ours, g_fio;

std::uint32_t bench_mib() { return env_number("TARNEL_BENCH_MIB", 512); }

std::vector<std::string> fio_job(const fs::path& file, const char* rw, std::uint32_t mib) {
  std::vector<std::string> args = {"--name=tarnel-compare", "--filename=" + file.string(), std::string("--rw=") + rw,
                                   "--bs=8M", "--size=" + std::to_string(mib) + "M", "--direct=1",
                                   "--ioengine=psync", "--numjobs=1", "--output-format=json",
                                   // ours grows the file as it writes, so fio must not lay it out first
                                   "--fallocate=none"};
  if (std::string(rw) == "write") {
    args.push_back("--sync=dsync");
    args.push_back("--end_fsync=1");
  }
  return args;
}

void BM_tarnel_speed_test_file(benchmark::State& state) {
  auto file = bench_folder() / "tarnel-bench-ours.tmp";
  for (auto _ : state) {
    auto speeds = tarnel::usb::speed_test_file(file, bench_mib());
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!speeds) {
      state.SkipWithError("speed_test_file gave nothing");
      return;
    }
    record(state, g_ours, speeds->write_mbs, speeds->read_mbs);
  }
}

void BM_fio(benchmark::State& state) {
  auto file = bench_folder() / "tarnel-bench-fio.tmp";
  for (auto _ : state) {
    auto write_mbs = fio_mbs(fio_job(file, "write", bench_mib()), "write");
    auto read_mbs = fio_mbs(fio_job(file, "read", bench_mib()), "read");
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!write_mbs || !read_mbs) {
      state.SkipWithError("fio failed or is not installed");
      return;
    }
    record(state, g_fio, *write_mbs, *read_mbs);
  }
}

// Alternating rounds, so a slow spell of a shared disk falls on both sides.
void register_rounds() {
  for (unsigned r = 1; r <= bench_rounds(); ++r) {
    auto round = "/round:" + std::to_string(r);
    benchmark::RegisterBenchmark(("tarnel_speed_test_file" + round).c_str(), BM_tarnel_speed_test_file)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("fio" + round).c_str(), BM_fio)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
}

void print_comparison() {
  double ow = median(g_ours.write_mbs), orr = median(g_ours.read_mbs);
  double fw = median(g_fio.write_mbs), fr = median(g_fio.read_mbs);
  std::printf("\n%u MiB in %s (medians)\n", bench_mib(), bench_folder().c_str());
  std::printf("%-8s %12s %12s %8s\n", "", "ours MB/s", "fio MB/s", "ratio");
  std::printf("%-8s %12.0f %12.0f %8.3f\n", "write", ow, fw, fw > 0 ? ow / fw : 0);
  std::printf("%-8s %12.0f %12.0f %8.3f\n", "read", orr, fr, fr > 0 ? orr / fr : 0);
  std::printf("ours / fio round by round, min / median / max: write %s, read %s\n",
              ratio_spread(g_ours.write_mbs, g_fio.write_mbs).c_str(), ratio_spread(g_ours.read_mbs, g_fio.read_mbs).c_str());
}

}  // namespace

int main(int argc, char** argv) { return run_and_compare(argc, argv, register_rounds, print_comparison); }
