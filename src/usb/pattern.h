#pragma once
// The verifier's test pattern: every 1 MiB block is computed from its
// number alone and begins with that number.
#include <cstddef>
#include <cstdint>

namespace tarnel::usb {

inline constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
inline constexpr std::size_t kBlockWords = kBlockBytes / 8;

// Writes block `block` into `out` (kBlockBytes, little-endian words).
void fill_pattern(std::uint64_t block, unsigned char* out);

// Whether `data` (kBlockBytes) holds exactly block `block`.
bool matches_pattern(std::uint64_t block, const unsigned char* data);

}  // namespace tarnel::usb
