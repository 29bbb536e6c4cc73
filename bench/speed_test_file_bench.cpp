// Our timed file test against fio on the same folder, same size and the same
// access: sequential 8 MiB writes through to the device with a final sync,
// then 8 MiB direct reads. fio runs twice: with its own buffers, and with the
// memory ours has (huge pages, iomem=shmhuge; the bench reserves them and puts
// the system's count back). Prints both and the ratios of ours to fio's.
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
#include "huge_pages.h"
#include "usb/speed_test_file.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnel::bench;

Figures g_ours, g_fio, g_fio_huge;

// One 8 MiB buffer.
HugePageReserve& huge_pages() {
  static HugePageReserve reserve(8);
  return reserve;
}

std::uint32_t bench_mib() { return env_number("TARNEL_BENCH_MIB", 512); }

std::vector<std::string> fio_job(const fs::path& file, const char* rw, std::uint32_t mib, bool huge) {
  std::vector<std::string> args = {"--name=tarnel-compare", "--filename=" + file.string(), std::string("--rw=") + rw,
                                   "--bs=8M", "--size=" + std::to_string(mib) + "M", "--direct=1",
                                   "--ioengine=psync", "--numjobs=1", "--output-format=json",
                                   // ours grows the file as it writes, so fio must not lay it out first
                                   "--fallocate=none"};
  if (std::string(rw) == "write") {
    args.push_back("--sync=dsync");
    args.push_back("--end_fsync=1");
  }
  if (huge) with_huge_buffers(args);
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

void run_fio(benchmark::State& state, Figures& into, bool huge) {
  auto file = bench_folder() / "tarnel-bench-fio.tmp";
  if (huge && !huge_pages().ready()) {
    state.SkipWithError(huge_pages().why_not().c_str());
    return;
  }
  for (auto _ : state) {
    auto write_mbs = fio_mbs(fio_job(file, "write", bench_mib(), huge), "write");
    auto read_mbs = fio_mbs(fio_job(file, "read", bench_mib(), huge), "read");
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!write_mbs || !read_mbs) {
      state.SkipWithError("fio failed or is not installed");
      return;
    }
    record(state, into, *write_mbs, *read_mbs);
  }
}

void BM_fio(benchmark::State& state) { run_fio(state, g_fio, false); }
void BM_fio_huge(benchmark::State& state) { run_fio(state, g_fio_huge, true); }

// Alternating rounds, so a slow spell of a shared disk falls on both sides.
void register_rounds() {
  for (unsigned r = 1; r <= bench_rounds(); ++r) {
    auto round = "/round:" + std::to_string(r);
    benchmark::RegisterBenchmark(("tarnel_speed_test_file" + round).c_str(), BM_tarnel_speed_test_file)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("fio" + round).c_str(), BM_fio)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("fio_hugepages" + round).c_str(), BM_fio_huge)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

void print_comparison() {
  const double ow = median(g_ours.write_mbs), orr = median(g_ours.read_mbs);
  std::printf("\n%u MiB in %s (medians)\n", bench_mib(), bench_folder().c_str());
  std::printf("%-22s %10s %10s %12s %12s\n", "", "write MB/s", "read MB/s", "ours/write", "ours/read");
  auto row = [&](const char* name, const Figures& f) {
    const double w = median(f.write_mbs), r = median(f.read_mbs);
    std::printf("%-22s %10.0f %10.0f %12.3f %12.3f\n", name, w, r, w > 0 ? ow / w : 0, r > 0 ? orr / r : 0);
  };
  row("ours", g_ours);
  row("fio", g_fio);
  row("fio, huge-page buffers", g_fio_huge);
  std::printf("ours / fio round by round, min / median / max: write %s, read %s\n",
              ratio_spread(g_ours.write_mbs, g_fio.write_mbs).c_str(), ratio_spread(g_ours.read_mbs, g_fio.read_mbs).c_str());
  std::printf("ours / fio with huge-page buffers (as ours) round by round, min / median / max: write %s, read %s\n",
              ratio_spread(g_ours.write_mbs, g_fio_huge.write_mbs).c_str(),
              ratio_spread(g_ours.read_mbs, g_fio_huge.read_mbs).c_str());
  if (!huge_pages().ready()) std::printf("fio with huge-page buffers skipped: %s\n", huge_pages().why_not().c_str());
}

}  // namespace

int main(int argc, char** argv) { return run_and_compare(argc, argv, register_rounds, print_comparison); }
