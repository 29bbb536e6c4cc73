/*
 * Runs a processor load test. run_load starts one worker per thread on a shared LoadRun, sleeps
 * for the run's ticks, then sets the stop flag and joins them all. Each worker spins the kernel
 * and adds one to the counter of the tick it is in, so counters[k] ends as the calls all threads
 * made during tick k.
 */
#include "inspect/load_threads.h"

#include "inspect/spin_kernel.h"

namespace tarnel::inspect {

LoadRun::LoadRun(std::size_t seconds, LoadClock::duration t)
    : counters(new std::atomic<std::uint64_t>[seconds]()),
      counter_count(seconds),
      start(LoadClock::now()),
      tick(t) {
  for (std::size_t k = 0; k < seconds; ++k) counters[k].store(0, std::memory_order_relaxed);
}

void load_worker(std::uint64_t seed, LoadRun& run) {
  std::uint64_t acc = seed;
  std::uint64_t r = 0;
  while (!run.stop.load(std::memory_order_relaxed)) {
    std::uint64_t v = spin_kernel(acc ^ r);
    auto elapsed = LoadClock::now() - run.start;
    if (elapsed.count() >= 0) {
      // A call finishing 2.5 ticks after the start lands in counter 2. Calls past the last tick
      // are not counted.
      auto k = static_cast<std::uint64_t>(elapsed / run.tick);
      if (k < run.counter_count) run.counters[k].fetch_add(1, std::memory_order_relaxed);
    }
    // Each result feeds the next call's input through acc, and the round number r varies it
    // further.
    acc += v;
    ++r;
  }
  keep_value(acc);
}

std::thread start_plain_thread(std::function<void()> body) { return std::thread(std::move(body)); }

namespace {

void stop_and_join(LoadRun& run, std::vector<std::thread>& threads) {
  run.stop.store(true, std::memory_order_relaxed);
  for (auto& t : threads) {
    if (t.joinable()) t.join();
  }
}

}  // namespace

bool run_load(LoadRun& run, unsigned threads, const ThreadStarter& starter) {
  std::vector<std::thread> started;
  started.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    try {
      started.push_back(starter([&run, i] { load_worker(i, run); }));
    } catch (...) {
      // A joinable std::thread that is destroyed terminates the program, so the running workers
      // are stopped and joined before failure is reported.
      stop_and_join(run, started);
      return false;
    }
  }
  // Sleeps for exactly counter_count ticks, the span the counters cover.
  std::this_thread::sleep_for(run.tick * static_cast<long>(run.counter_count));
  stop_and_join(run, started);
  return true;
}

unsigned load_thread_count(unsigned reported) { return reported == 0 ? 1 : reported; }

}  // namespace tarnel::inspect
