#pragma once
// The unit of processor work that every score counts: one kernel call.
#include <cstdint>

namespace tarnel::inspect {

std::uint64_t spin_kernel(std::uint64_t seed);

// Keeps a computed value alive, so the calls that made it are not optimised away.
void keep_value(std::uint64_t value);

}  // namespace tarnel::inspect
