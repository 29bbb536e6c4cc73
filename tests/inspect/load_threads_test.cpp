#include "inspect/load_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "inspect/bench.h"
#include "inspect/stress.h"

namespace tarnel::inspect {
namespace {

using namespace std::chrono_literals;

TEST(StressCpu, ClampsTheSecondsAndAnswersOneValuePerSecond) {
  struct Case {
    std::uint64_t requested;
    std::size_t seconds;
  };
  const Case cases[] = {{0, 5}, {3, 5}, {60, 60}, {200, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(stress_seconds(c.requested), c.seconds);
    auto start = LoadClock::now();
    auto values = run_stress(c.requested, 2, 1ms);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), c.seconds);
    EXPECT_GE(LoadClock::now() - start, c.seconds * 1ms);
  }
}

TEST(LoadThreads, CountsCallsInEverySecond) {
  // The raw counts, not the stress test's thousands: a loaded machine with
  // sanitizers may finish fewer than a thousand calls in a short tick, but
  // never none in one that is long next to a scheduler's slice.
  LoadRun run(5, 300ms);
  ASSERT_TRUE(run_load(run, 2));
  for (std::size_t i = 0; i < run.counter_count; ++i) EXPECT_GT(run.counters[i].load(), 0u) << "second " << i;
}

TEST(LoadThreads, ZeroReportedProcessorsStillRunsOneThread) {
  EXPECT_EQ(load_thread_count(0), 1u);
  EXPECT_EQ(load_thread_count(16), 16u);
}

TEST(LoadThreads, AThreadThatCannotStartStopsAndJoinsTheStartedOnes) {
  std::atomic<int> started{0};
  ThreadStarter fails_third = [&](std::function<void()> body) {
    if (started == 2) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    ++started;
    return std::thread(std::move(body));
  };
  // Counted for an hour: only the stop flag can end the two workers in time.
  LoadRun run(3600, 1s);
  EXPECT_FALSE(run_load(run, 4, fails_third));
  EXPECT_TRUE(run.stop.load());
  EXPECT_EQ(started.load(), 2);

  EXPECT_FALSE(run_stress(5, 4, 1ms, fails_third));
}

TEST(LoadThreads, CallsAfterTheLastCountedSecondAreNotCounted) {
  LoadRun run(2, 100ms);
  // The counted window opens only once the worker runs, so a slow thread
  // start on a loaded machine cannot leave it empty.
  std::atomic<bool> running{false}, go{false};
  std::thread worker([&] {
    running = true;
    while (!go) std::this_thread::yield();
    load_worker(0, run);
  });
  while (!running) std::this_thread::yield();
  run.start = LoadClock::now();
  go = true;
  // Well past the window, so a call timed just inside it has been counted.
  std::this_thread::sleep_until(run.start + 2 * run.tick + 500ms);
  std::uint64_t before = run.counters[0] + run.counters[1];
  std::this_thread::sleep_for(200ms);
  run.stop = true;
  worker.join();
  EXPECT_GT(before, 0u);
  EXPECT_EQ(run.counters[0] + run.counters[1], before);
}

TEST(BenchmarkScores, SustainAndMultiCoreFromTheCounters) {
  struct Case {
    const char* what;
    std::array<std::uint64_t, 10> counters;
    std::uint32_t multi;
    std::uint32_t sustain;
  };
  const Case cases[] = {
      {"no early work", {5000, 0, 0, 0, 0, 0, 0, 0, 4000, 4000}, 1, 100},
      {"steady", {9000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000}, 10, 100},
      {"throttled to 80 %", {0, 10000, 10000, 0, 0, 0, 0, 0, 8000, 8000}, 4, 80},
      {"faster later is 100, never more", {0, 1000, 1000, 0, 0, 0, 0, 0, 5000, 5000}, 1, 100},
      {"halves round away from zero", {0, 1000, 1000, 0, 0, 0, 0, 0, 5, 5}, 0, 1},
      {"stopped late", {0, 1000, 1000, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(multi_score(c.counters), c.multi);
    EXPECT_EQ(sustain_pct(c.counters), c.sustain);
  }
}

}  // namespace
}  // namespace tarnel::inspect
