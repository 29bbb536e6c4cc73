#pragma once
// The processor stress test: every logical processor loaded for a number of
// seconds, answering the work done in each second.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inspect/load_threads.h"
#include "json/json.h"

namespace tarnel::inspect {

// The seconds a request runs: 5 to 120.
std::uint64_t stress_seconds(std::uint64_t requested);

// Thousands of kernel calls per second, one per second of the run; nothing
// when a load thread could not be started.
std::optional<std::vector<std::uint32_t>> run_stress(std::uint64_t secs, unsigned processors,
                                                     LoadClock::duration tick = std::chrono::seconds(1),
                                                     const ThreadStarter& starter = start_plain_thread);

Json stress_cpu(std::uint64_t secs);

}  // namespace tarnel::inspect
