#include "usb/pattern.h"

#include <array>
#include <bit>
#include <cstring>

namespace tarnel::usb {
namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

constexpr std::uint64_t step(std::uint64_t s) {
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  return s;
}

// One xorshift chain is a serial run of dependent operations, too slow to
// keep up with a fast disk. The step is linear over GF(2), so the block is
// cut into eight lanes whose starting states are found by jumping ahead with
// a 64x64 bit matrix, and the chains run side by side, two to a vector.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kLane = kBlockWords / kLanes;  // lane j holds words 1 + j*kLane ...

using Matrix = std::array<std::uint64_t, 64>;  // column k: the image of bit k

constexpr std::uint64_t apply(const Matrix& m, std::uint64_t v) {
  std::uint64_t out = 0;
  for (int k = 0; k < 64; ++k)
    if ((v >> k) & 1) out ^= m[static_cast<std::size_t>(k)];
  return out;
}

constexpr Matrix compose(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (std::size_t k = 0; k < 64; ++k) out[k] = apply(a, b[k]);
  return out;
}

// The step applied n times; n a power of two.
constexpr Matrix steps(std::size_t n) {
  Matrix m{};
  for (std::size_t k = 0; k < 64; ++k) m[k] = step(std::uint64_t{1} << k);
  for (std::size_t done = 1; done < n; done *= 2) m = compose(m, m);
  return m;
}

static_assert(std::has_single_bit(kLane));
constexpr Matrix kJump = steps(kLane);

typedef std::uint64_t Pair __attribute__((vector_size(16)));
constexpr std::size_t kPairs = kLanes / 2;

inline Pair step(Pair s) {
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

inline void put(unsigned char* out, std::size_t i, std::uint64_t w) {
  w = little_endian(w);
  std::memcpy(out + i * 8, &w, 8);
}

inline std::uint64_t get(const unsigned char* in, std::size_t i) {
  std::uint64_t w;
  std::memcpy(&w, in + i * 8, 8);
  return little_endian(w);
}

// The states before each lane's first word, lanes 2p and 2p+1 in pair p.
std::array<Pair, kPairs> lane_starts(std::uint64_t block) {
  std::array<std::uint64_t, kLanes> s{};
  s[0] = (block * kGolden) | 1;
  for (std::size_t j = 1; j < kLanes; ++j) s[j] = apply(kJump, s[j - 1]);
  std::array<Pair, kPairs> out{};
  for (std::size_t p = 0; p < kPairs; ++p) out[p] = Pair{s[2 * p], s[2 * p + 1]};
  return out;
}

// Calls f(index of lane 2p's word, index of lane 2p+1's word, their pair)
// for every word after the first, lanes stepping together. The last lane is
// one word short (131,071 words follow word 0): its last index is 0, where
// word 0 belongs, and f must leave it out.
template <class F>
inline void each_pair(std::uint64_t block, F&& f) {
  auto s = lane_starts(block);
  for (std::size_t i = 1; i < kLane; ++i) {
    for (std::size_t p = 0; p < kPairs; ++p) {
      s[p] = step(s[p]);
      f(2 * p * kLane + i, (2 * p + 1) * kLane + i, s[p]);
    }
  }
  for (std::size_t p = 0; p < kPairs; ++p) {
    s[p] = step(s[p]);
    f(2 * p * kLane + kLane, p + 1 < kPairs ? (2 * p + 1) * kLane + kLane : 0, s[p]);
  }
}

}  // namespace

void fill_pattern(std::uint64_t block, unsigned char* out) {
  each_pair(block, [out](std::size_t a, std::size_t b, Pair w) {
    put(out, a, w[0]);
    if (b != 0) put(out, b, w[1]);
  });
  put(out, 0, block);
}

bool matches_pattern(std::uint64_t block, const unsigned char* data) {
  if (get(data, 0) != block) return false;
  Pair diff{0, 0};
  each_pair(block, [&](std::size_t a, std::size_t b, Pair w) {
    diff |= Pair{get(data, a), b != 0 ? get(data, b) : w[1]} ^ w;
  });
  return (diff[0] | diff[1]) == 0;
}

}  // namespace tarnel::usb
