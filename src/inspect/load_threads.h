#pragma once
// Load threads: every logical processor spins the kernel, counting calls per
// elapsed second into counters shared by the whole run.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tarnel::inspect {

using LoadClock = std::chrono::steady_clock;

// What one run shares with its load threads; nothing survives the run.
struct LoadRun {
  LoadRun(std::size_t seconds, LoadClock::duration tick = std::chrono::seconds(1));

  std::unique_ptr<std::atomic<std::uint64_t>[]> counters;
  std::size_t counter_count;
  std::atomic<bool> stop{false};
  LoadClock::time_point start;
  // The length of one counted second (shorter in tests).
  LoadClock::duration tick;
};

// Counts kernel calls into counter k while k whole ticks have elapsed since
// the start; returns when the stop flag is set.
void load_worker(std::uint64_t seed, LoadRun& run);

// Starts a thread; throws when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;
std::thread start_plain_thread(std::function<void()> body);

// Starts `threads` load workers (seeds 0, 1, ...), lets them run for the
// run's counted seconds, stops and joins them. False when a thread could not
// be started: those already started are stopped and joined first.
bool run_load(LoadRun& run, unsigned threads, const ThreadStarter& starter = start_plain_thread);

// The logical processor count, at least 1.
unsigned load_thread_count(unsigned reported);

}  // namespace tarnel::inspect
