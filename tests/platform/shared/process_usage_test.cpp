/*
 * Tests ProcessUsage, which turns cumulative processor times into a share of one processor. A
 * reading is begin(total, processors), then usage(pid, used) for each process, then complete().
 * Only a completed reading with processor time becomes the base that the next reading is measured
 * against. The result is the process's time delta divided by the total delta per processor, times
 * 100. A process seen for the first time, time running backwards, or no processor count ever given
 * all yield 0.
 */
#include "platform/process_usage.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace tarnel::platform {
namespace {

// One sample: total processor time, processor count (0 when none is given), each process's used
// time, and whether the process table could be read.
struct Reading {
  std::uint64_t total;
  unsigned processors;
  std::vector<std::pair<int, std::uint64_t>> used;
  bool table_read = true;
};

std::map<int, float> read(ProcessUsage& usage, const Reading& r) {
  usage.begin(r.total, r.processors);
  std::map<int, float> out;
  // Returns before complete(), as after a failed table read, so the previous base stays in place.
  if (!r.table_read) return out;
  for (auto [pid, used] : r.used) out[pid] = usage.usage(pid, used);
  usage.complete();
  return out;
}

TEST(ProcessUsage, ShareOfOneProcessorSinceTheLastCompleteReading) {
  struct Case {
    const char* what;
    std::vector<Reading> before;
    Reading now;
    std::map<int, float> expected;
  };
  // 800 of processor time over 2 processors: 400 on one; 200 of them is 50 %.
  const Reading first{1000, 2, {{42, 150}}};
  // Base total 1000, pid 42 at 150. 750 gives 600 over 400 per processor, which is 150 %. A count
  // of 0 reuses 2. With 4 processors, 100 of 200 is 50 %. Pid 7 gets 80 of 400, which is 20 %. A
  // completed reading without 42 makes it new, so it reads 0.
  const Case cases[] = {
      {"measured against one processor", {first}, {1800, 2, {{42, 350}, {7, 90}}}, {{42, 50.0f}, {7, 0.0f}}},
      {"first sight has no usage", {}, {1800, 2, {{42, 350}}}, {{42, 0.0f}}},
      {"busier than one processor", {first}, {1800, 2, {{42, 750}}}, {{42, 150.0f}}},
      {"no count given keeps the last one", {first}, {1800, 0, {{42, 350}}}, {{42, 50.0f}}},
      {"a new count counts at once", {first}, {1800, 4, {{42, 250}}}, {{42, 50.0f}}},
      {"no count ever given measures nothing", {{1000, 0, {{42, 150}}}}, {1800, 0, {{42, 350}}}, {{42, 0.0f}}},
      {"a table that could not be read leaves the base",
       {first, {1400, 2, {{42, 250}}, false}}, {1800, 2, {{42, 350}}}, {{42, 50.0f}}},
      {"a reading without processor time leaves the base",
       {first, {0, 0, {{42, 250}}}}, {1800, 2, {{42, 350}}}, {{42, 50.0f}}},
      {"no processor time passed", {first}, {1000, 2, {{42, 350}}}, {{42, 0.0f}}},
      {"processor time going back", {first}, {900, 2, {{42, 350}}}, {{42, 0.0f}}},
      {"a process's time going back is another process", {first}, {1800, 2, {{42, 100}}}, {{42, 0.0f}}},
      {"listed in any order", {{1000, 2, {{42, 150}, {7, 10}}}}, {1800, 2, {{42, 350}, {7, 90}}},
       {{42, 50.0f}, {7, 20.0f}}},
      {"an ended process is forgotten", {first, {1400, 2, {}}}, {1800, 2, {{42, 350}}}, {{42, 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProcessUsage usage;
    // Each earlier reading goes through read, so whether it completes decides the base.
    for (const auto& r : c.before) read(usage, r);
    auto got = read(usage, c.now);
    ASSERT_EQ(got.size(), c.expected.size());
    for (auto [pid, pct] : c.expected) EXPECT_FLOAT_EQ(got[pid], pct) << "pid " << pid;
  }
}

// Each process is found in the base whatever the order of the reading and the
// gaps between ids: ascending as /proc gives them, with long runs of ended or
// new processes, and in the shuffled order of a Windows snapshot.
TEST(ProcessUsage, FindsEveryProcessInAnyOrderAcrossGaps) {
  std::vector<std::pair<int, std::uint64_t>> base, later;
  for (int pid = 1; pid <= 400; ++pid) {
    // The base holds pids 1 to 400, leaving out multiples of 3 and 101 to 139.
    if (pid % 3 == 0 || (pid > 100 && pid < 140)) continue;  // ended before the first reading
    base.emplace_back(pid, 1000);
  }
  for (int pid = 1; pid <= 450; ++pid) {
    // The later reading holds pids 1 to 450, leaving out multiples of 5 and 201 to 259; each used
    // time grows by (pid % 7) * 10, so pid 4 reads 1040.
    if (pid % 5 == 0 || (pid > 200 && pid < 260)) continue;  // ended since
    later.emplace_back(pid, 1000 + static_cast<std::uint64_t>(pid % 7) * 10);
  }
  auto shuffled = later;
  // Swaps each slot with slot (i * 7919) mod size, a fixed shuffle that repeats every run.
  for (std::size_t i = 0; i < shuffled.size(); ++i) std::swap(shuffled[i], shuffled[(i * 7919) % shuffled.size()]);
  for (const auto* order : {&later, &shuffled}) {
    ProcessUsage usage;
    // One processor and 100 of total time, so each delta in ticks is its percentage: pid 4's 40
    // ticks give 40 %.
    read(usage, {1000, 1, base});
    auto got = read(usage, {1100, 1, *order});
    for (auto [pid, used] : later) {
      // A pid is in the base when it is not a multiple of 3, lies outside 101 to 139 and is at
      // most 400; every other pid is new and reads 0.
      bool known = pid % 3 != 0 && !(pid > 100 && pid < 140) && pid <= 400;
      EXPECT_FLOAT_EQ(got[pid], known ? static_cast<float>(used - 1000) : 0.0f) << "pid " << pid;
    }
  }
}

TEST(ProcessUsage, SeesTheProcessesOfTheReadingUnderWay) {
  ProcessUsage usage;
  usage.begin(1000, 2);
  usage.usage(42, 10);
  // seen reports the processes given to usage() in the reading under way.
  EXPECT_TRUE(usage.seen(42));
  EXPECT_FALSE(usage.seen(7));
  usage.complete();
  usage.begin(2000, 2);
  // A new begin clears the processes seen in the previous reading.
  EXPECT_FALSE(usage.seen(42));
}

}  // namespace
}  // namespace tarnel::platform
