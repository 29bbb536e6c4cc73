#pragma once
// The running program's own process id.
#include <cstdint>

namespace tarnel::platform {

std::uint64_t current_process_id();

}  // namespace tarnel::platform
