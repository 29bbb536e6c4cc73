/*
 * Checks that mask_serial trims whitespace, then keeps the first four and last three characters of
 * serials of eight or more with four mask characters between them, whatever the middle's length.
 * Shorter serials get one mask per character. Lengths count characters, not bytes, as the accented
 * case shows.
 */
#include "core/mask_serial.h"

#include <gtest/gtest.h>

namespace tarnel::core {
namespace {

TEST(MaskSerial, KeepsFourAndThreeCharactersOfLongSerials) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  ABCDEFGH12  ", "ABCD\u2022\u2022\u2022\u2022H12"},
      {"ABC123", "\u2022\u2022\u2022\u2022\u2022\u2022"},
      {"1234567", "\u2022\u2022\u2022\u2022\u2022\u2022\u2022"},
      {"12345678", "1234\u2022\u2022\u2022\u2022678"},
      {"   ", ""},
      {"", ""},
      {"\u00C5\u00C4\u00D6\u00DCabcd", "\u00C5\u00C4\u00D6\u00DC\u2022\u2022\u2022\u2022bcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(mask_serial(c.in), c.out);
  }
}

}  // namespace
}  // namespace tarnel::core
