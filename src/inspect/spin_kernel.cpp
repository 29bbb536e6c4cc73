/*
 * One fixed block of integer work, 4096 mixing rounds on a 64-bit value, and a way to keep its
 * result from being optimised away.
 */
#include "inspect/spin_kernel.h"

#include <bit>

namespace tarnel::inspect {

std::uint64_t spin_kernel(std::uint64_t seed) {
  // Setting the low bit keeps a zero seed from staying zero through every shift and multiply.
  std::uint64_t x = seed | 1;
  for (int round = 0; round < 4096; ++round) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    x *= 0x9E3779B97F4A7C15ull;
    x = std::rotl(x, 5);
  }
  return x;
}

void keep_value(std::uint64_t value) { asm volatile("" : : "r"(value) : "memory"); }

}  // namespace tarnel::inspect
