#pragma once
#include <chrono>
#include <thread>

namespace tarnel::testing {

// Polls `done` until it holds or the limit passes; its last answer.
template <class Done>
bool until(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tarnel::testing
