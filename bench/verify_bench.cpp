// The capacity verifier against f3write + f3read and against fio's direct
// 1 MiB sequential write and read at queue depth 1, on the same folder and
// the same amount of data, in alternating rounds. fio runs twice: with its
// own buffers, and with the memory the verifier has (huge pages, iomem=shmhuge;
// the bench reserves them and puts the system's count back). Also the
// pattern's own speed, with no input or output. Prints medians and ratios.
//
//   verify_bench [--benchmark_...]   folder: TARNEL_BENCH_DIR (default .)
//                                    size:   TARNEL_BENCH_GIB (default 2)
//                                    rounds: TARNEL_BENCH_ROUNDS (default 3)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <regex>
#include <vector>

#include "bench_support.h"
#include "huge_pages.h"
#include "platform/direct_io.h"
#include "usb/pattern.h"
#include "usb/verify_worker.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnel::bench;
namespace usb = tarnel::usb;

// One Figures per side. Each successful round appends one write and one read figure through
// record. print_comparison takes their medians, and ratio_spread pairs round i of g_ours with
// round i of each other side.
Figures g_ours, g_f3, g_fio_direct, g_fio_dsync, g_fio_direct_huge, g_fio_dsync_huge;

// Defaults to 2. The same figure sets the verifier's target, f3write's --end-at and fio's --size,
// so every side is handed the same amount.
unsigned bench_gib() { return env_number("TARNEL_BENCH_GIB", 2); }

void BM_tarnel_verifier(benchmark::State& state) {
  // Shifting by 30 turns GiB into bytes, so the default 2 becomes 2147483648. The 64-bit type
  // keeps the shift from overflowing an unsigned.
  const std::uint64_t target = std::uint64_t{bench_gib()} << 30;
  for (auto _ : state) {
    // A fresh flag and board for each round. The flag is never set here, so nothing asks the
    // worker to stop early.
    std::atomic<bool> cancel{false};
    usb::VerifyBoard board;
    usb::verify_worker(bench_folder() / usb::kVerifyFolderName, target, usb::device_files(), cancel, board);
    // The board is read once verify_worker has returned.
    auto s = board.copy();
    // A round counts only if the verifier reached "done", verified exactly the target and gave
    // both speeds. Anything else stops this benchmark and reports the phase and any error text.
    if (s.phase != "done" || s.verified_bytes != target || !s.write_mbs || !s.read_mbs) {
      state.SkipWithError(("the verifier ended " + s.phase + " " + s.error.value_or("")).c_str());
      return;
    }
    record(state, g_ours, *s.write_mbs, *s.read_mbs);
  }
}

// f3 prints "Average writing speed: 312.96 MB/s" in units of 1024.
std::optional<double> f3_mbs(const std::string& out, const char* verb) {
  std::smatch m;
  // Group 1 is the number and group 2 the unit; a line in any other form gives nothing.
  std::regex line(std::string("Average ") + verb + " speed: ([0-9.]+) (Byte|KB|MB|GB|TB)/s");
  if (!std::regex_search(out, m, line)) return std::nullopt;
  const std::string units[] = {"Byte", "KB", "MB", "GB", "TB"};
  double factor = 1;
  // Every unit before the matched one multiplies by 1024. For "MB" the loop passes Byte and KB, so
  // the factor is 1048576, and 312.96 MB/s becomes 312.96 * 1048576 / 1e6 ≈ 328.16 in the
  // 10^6-byte units printed below.
  for (const auto& u : units) {
    if (m[2] == u) break;
    factor *= 1024;
  }
  return std::stod(m[1]) * factor / 1e6;
}

void BM_f3(benchmark::State& state) {
  const fs::path folder = bench_folder() / "tarnel-bench-f3";
  for (auto _ : state) {
    // Created again each round, because remove_all below deletes it after both tools have run.
    fs::create_directories(folder);
    using tarnel::platform::run_child;
    const auto limits = tarnel::platform::RunLimits{.deadline = std::chrono::minutes(30)};
    // f3read runs only after f3write returns, so it reads the files just written; both get the
    // same 30-minute deadline.
    auto w = run_child("f3write", {"--end-at=" + std::to_string(bench_gib()), folder.string()}, limits);
    auto r = run_child("f3read", {folder.string()}, limits);
    std::error_code ignored;
    // Removed before the outputs are checked, so a failed round leaves no files behind.
    fs::remove_all(folder, ignored);
    // A child that did not run, or whose output lacks the average line, gives nothing; either side
    // missing stops the benchmark.
    auto write_mbs = w ? f3_mbs(w->out, "writing") : std::nullopt;
    auto read_mbs = r ? f3_mbs(r->out, "reading") : std::nullopt;
    if (!write_mbs || !read_mbs) {
      state.SkipWithError("f3write or f3read failed or is not installed (Debian package f3)");
      return;
    }
    record(state, g_f3, *write_mbs, *read_mbs);
  }
}

// One 1 MiB buffer at queue depth 1.
HugePageReserve& huge_pages() {
  // Static, so the reservation is made on first use, and the system's count is put back when the
  // reserve is destroyed at exit. For 2 MiB it wants (2 + 1) / 2 + 2 = 3 free pages.
  static HugePageReserve reserve(2);
  return reserve;
}

std::vector<std::string> fio_job(const fs::path& file, const char* rw, bool dsync, bool huge) {
  std::vector<std::string> args = {"--name=tarnel-verify", "--filename=" + file.string(), std::string("--rw=") + rw,
                                   "--bs=1M", "--size=" + std::to_string(bench_gib()) + "G", "--direct=1",
                                   "--ioengine=psync", "--iodepth=1", "--numjobs=1", "--output-format=json",
                                   "--fallocate=none"};
  // Only the write gets the final fsync; when dsync is asked for, --sync=dsync goes to both
  // directions.
  if (std::string(rw) == "write") args.push_back("--end_fsync=1");
  if (dsync) args.push_back("--sync=dsync");
  if (huge) with_huge_buffers(args);
  return args;
}

void run_fio(benchmark::State& state, Figures& into, bool dsync, bool huge) {
  const fs::path file = bench_folder() / "tarnel-bench-fio.tmp";
  // A huge-page variant stops before any round when the reservation failed, and reports its
  // reason.
  if (huge && !huge_pages().ready()) {
    state.SkipWithError(huge_pages().why_not().c_str());
    return;
  }
  for (auto _ : state) {
    // Write first, so the read job finds the file the write left; the file is removed only after
    // both.
    auto write_mbs = fio_mbs(fio_job(file, "write", dsync, huge), "write");
    auto read_mbs = fio_mbs(fio_job(file, "read", dsync, huge), "read");
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!write_mbs || !read_mbs) {
      state.SkipWithError("fio failed or is not installed");
      return;
    }
    record(state, into, *write_mbs, *read_mbs);
  }
}

// The four variants cross direct with direct+dsync, and fio's own buffers with huge-page buffers.
void BM_fio_direct(benchmark::State& state) { run_fio(state, g_fio_direct, false, false); }
// Our writes are written through (O_DSYNC) as well as direct.
void BM_fio_direct_dsync(benchmark::State& state) { run_fio(state, g_fio_dsync, true, false); }
void BM_fio_direct_huge(benchmark::State& state) { run_fio(state, g_fio_direct_huge, false, true); }
void BM_fio_direct_dsync_huge(benchmark::State& state) { run_fio(state, g_fio_dsync_huge, true, true); }

// Blocks computed and compared, as the two phases do, with no transfer.
void BM_pattern(benchmark::State& state) {
  auto block = tarnel::platform::direct_buffer(usb::kBlockBytes);
  std::uint64_t b = 0;
  for (auto _ : state) {
    // Fill and compare use the same index b, so each comparison is of a block just made for it;
    // DoNotOptimize keeps the result from being dropped.
    usb::fill_pattern(b, block.get());
    benchmark::DoNotOptimize(usb::matches_pattern(b, block.get()));
    ++b;
  }
  // Each iteration counts one block, so the reported rate covers fill plus compare together.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * usb::kBlockBytes);
}

void register_all() {
  // Registered once, not per round, and left to choose its own iteration count.
  benchmark::RegisterBenchmark("pattern_fill_and_compare", BM_pattern)->Unit(benchmark::kMicrosecond);
  // Rounds default to 3 here, where bench_rounds would give 5.
  for (unsigned r = 1; r <= env_number("TARNEL_BENCH_ROUNDS", 3); ++r) {
    auto round = "/round:" + std::to_string(r);
    // Each round registers the six sides in a fixed order, so a slow spell of a shared disk falls
    // across all of them.
    auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
      benchmark::RegisterBenchmark((name + round).c_str(), fn)->Iterations(1)->Unit(benchmark::kMillisecond);
    };
    add("tarnel_verifier", BM_tarnel_verifier);
    add("f3write_f3read", BM_f3);
    add("fio_direct_qd1", BM_fio_direct);
    add("fio_direct_dsync_qd1", BM_fio_direct_dsync);
    add("fio_direct_qd1_hugepages", BM_fio_direct_huge);
    add("fio_direct_dsync_qd1_hugepages", BM_fio_direct_dsync_huge);
  }
}

// GB/s of pattern computed (the write phase's work) and of pattern compared
// (the read phase's), each over 2 GiB.
std::pair<double, double> pattern_gbs() {
  auto block = tarnel::platform::direct_buffer(usb::kBlockBytes);
  constexpr std::uint64_t blocks = 2048;
  // The total is blocks times the block size, taken as a double for the GB/s division.
  constexpr double bytes = blocks * static_cast<double>(usb::kBlockBytes);
  using Clock = std::chrono::steady_clock;
  auto secs = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
  auto start = Clock::now();
  for (std::uint64_t b = 0; b < blocks; ++b) {
    usb::fill_pattern(b, block.get());
    benchmark::DoNotOptimize(block.get());
  }
  const double fill = bytes / 1e9 / secs(start);
  // One block filled for index 7 is compared against index 7 every time, so each compare runs over
  // a block that matches.
  usb::fill_pattern(7, block.get());
  start = Clock::now();
  for (std::uint64_t b = 0; b < blocks; ++b) benchmark::DoNotOptimize(usb::matches_pattern(7, block.get()));
  return {fill, bytes / 1e9 / secs(start)};
}

void print_comparison() {
  const double ow = median(g_ours.write_mbs), orr = median(g_ours.read_mbs);
  auto row = [&](const char* name, const Figures& f) {
    const double w = median(f.write_mbs), r = median(f.read_mbs);
    std::printf("%-22s %10.0f %10.0f %12.3f %12.3f\n", name, w, r, w > 0 ? ow / w : 0, r > 0 ? orr / r : 0);
  };
  // The round count printed is that of ours, the number of its successful rounds.
  std::printf("\n%u GiB in %s, medians of %zu rounds (MB = 10^6 bytes)\n", bench_gib(), bench_folder().c_str(),
              g_ours.write_mbs.size());
  std::printf("%-22s %10s %10s %12s %12s\n", "", "write MB/s", "read MB/s", "ours/write", "ours/read");
  row("tarnel verifier", g_ours);
  row("f3write + f3read", g_f3);
  row("fio direct 1M qd1", g_fio_direct);
  row("fio direct+dsync 1M", g_fio_dsync);
  row("fio direct 1M, huge", g_fio_direct_huge);
  row("fio dir+dsync 1M, huge", g_fio_dsync_huge);
  auto spreads = [&](const char* name, const Figures& f) {
    std::printf("ours / %s round by round, min / median / max: write %s, read %s\n", name,
                ratio_spread(g_ours.write_mbs, f.write_mbs).c_str(), ratio_spread(g_ours.read_mbs, f.read_mbs).c_str());
  };
  spreads("fio direct 1M qd1", g_fio_direct);
  spreads("fio direct+dsync 1M qd1", g_fio_dsync);
  spreads("fio direct 1M qd1 with huge-page buffers (as ours)", g_fio_direct_huge);
  spreads("fio direct+dsync 1M qd1 with huge-page buffers (as ours)", g_fio_dsync_huge);
  if (!huge_pages().ready()) std::printf("fio with huge-page buffers skipped: %s\n", huge_pages().why_not().c_str());
  // The pattern is timed here, after every disk benchmark has finished, so its timing does not
  // overlap theirs.
  auto [fill, compare] = pattern_gbs();
  std::printf("pattern, one core, no I/O: computed %.2f GB/s, compared %.2f GB/s\n", fill, compare);
}

}  // namespace

int main(int argc, char** argv) { return run_and_compare(argc, argv, register_all, print_comparison); }
