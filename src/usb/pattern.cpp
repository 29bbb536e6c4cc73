#include "usb/pattern.h"

#include <bit>
#include <cstring>

namespace tarnel::usb {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

inline std::uint64_t step(std::uint64_t s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}

inline std::uint64_t little_endian(std::uint64_t w) {
  if constexpr (std::endian::native == std::endian::little) return w;
  std::uint64_t r = 0;
  for (int i = 0; i < 8; ++i) r |= ((w >> (8 * i)) & 0xFF) << (8 * (7 - i));
  return r;
}

}  // namespace

void fill_pattern(std::uint64_t block, unsigned char* out) {
  std::uint64_t word = little_endian(block);
  std::memcpy(out, &word, 8);
  std::uint64_t s = (block * kGolden) | 1;
  for (std::size_t i = 1; i < kBlockWords; ++i) {
    s = step(s);
    word = little_endian(s);
    std::memcpy(out + i * 8, &word, 8);
  }
}

// Computed as it compares, so no second buffer passes through the cache.
bool matches_pattern(std::uint64_t block, const unsigned char* data) {
  std::uint64_t word;
  std::memcpy(&word, data, 8);
  if (little_endian(word) != block) return false;
  std::uint64_t s = (block * kGolden) | 1;
  std::uint64_t diff = 0;
  for (std::size_t i = 1; i < kBlockWords; ++i) {
    s = step(s);
    std::memcpy(&word, data + i * 8, 8);
    diff |= little_endian(word) ^ s;
  }
  return diff == 0;
}

}  // namespace tarnel::usb
