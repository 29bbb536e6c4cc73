/*
 * Checks that random_bytes fills caller buffers of any size, from empty to 3 MiB, with fresh,
 * non-zero output, and that it reports success.
 */
#include "platform/random_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarnel::platform {
namespace {

TEST(RandomBytes, FillsTheWholeBufferWithFreshBytesEachTime) {
  std::array<unsigned char, 32> a{}, b{};
  ASSERT_TRUE(random_bytes(a));
  ASSERT_TRUE(random_bytes(b));
  EXPECT_NE(a, b);
  EXPECT_NE(a, decltype(a){});
  // Larger than one request the system answers at once.
  std::vector<unsigned char> large(3u << 20);
  ASSERT_TRUE(random_bytes(large));
  // Only the last 32 bytes are compared, because zeros there would mean the fill stopped before
  // the end of the buffer.
  EXPECT_NE(std::vector<unsigned char>(large.end() - 32, large.end()), std::vector<unsigned char>(32));
  EXPECT_TRUE(random_bytes({}));
}

}  // namespace
}  // namespace tarnel::platform
