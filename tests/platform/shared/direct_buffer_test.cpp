/*
 * Checks direct_buffer against two constants. Below kContiguousBytes a buffer starts on a
 * kDirectAlignment boundary, and at or above it on a kContiguousBytes boundary. The deleter
 * reports the alignment that was used, and the first, middle and last bytes all read zero.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/direct_io.h"

namespace tarnel::platform {
namespace {

// The address as an integer, so that a remainder can test its alignment.
std::uintptr_t address(const DirectBuffer& b) { return reinterpret_cast<std::uintptr_t>(b.get()); }

TEST(DirectBuffer, LargeBuffersStartOnAContiguousBoundaryAndAllAreZeroed) {
  struct Case {
    std::size_t size;
    std::size_t alignment;
  } cases[] = {
      {1, kDirectAlignment},
      {kDirectAlignment, kDirectAlignment},
      {kContiguousBytes - 1, kDirectAlignment},
      {kContiguousBytes, kContiguousBytes},
      {3 * kContiguousBytes + 5, kContiguousBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " bytes");
    DirectBuffer b = direct_buffer(c.size);
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(address(b) % c.alignment, 0u);
    // The deleter carries the alignment the buffer was allocated with, which must match the
    // boundary expected for its size.
    EXPECT_EQ(b.get_deleter().alignment, c.alignment);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[c.size / 2], 0);
    EXPECT_EQ(b[c.size - 1], 0);
  }
}

}  // namespace
}  // namespace tarnel::platform
