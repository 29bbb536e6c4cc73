#include "inspect/spin_kernel.h"

#include <gtest/gtest.h>

namespace tarnel::inspect {
namespace {

TEST(SpinKernel, GivesTheWorkedOutValues) {
  struct Case {
    std::uint64_t seed;
    std::uint64_t expected;
  };
  // Seeds 0 and 1 agree: the kernel always starts from an odd value.
  const Case cases[] = {
      {0, 0xf6c70ba559c39c3eull},
      {1, 0xf6c70ba559c39c3eull},
      {2, 0xaa980c0432451955ull},
      {0x12345678, 0xa8454a4531c7b612ull},
      {~0ull, 0x7f7586378fc88d47ull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(spin_kernel(c.seed), c.expected);
  }
}

}  // namespace
}  // namespace tarnel::inspect
