/*
 * Checks the reply writer and its rounding helpers. Numbers are written by the width they carry,
 * so f32(0.1f) becomes 0.1 and not the longer digits of its double value. Whole values keep ".0",
 * and NaN or infinity becomes null. Object keys stay in the order they were set, bad UTF-8 is
 * replaced, and halves round away from zero.
 */
#include "json/reply_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tarnel::json {
namespace {

TEST(ReplyText, WritesNumbersByTheirWidth) {
  struct Case {
    Json value;
    const char* text;
  } cases[] = {
      {f32(12.3f), "12.3"},
      {f32(0.1f), "0.1"},
      {f32(85.4f), "85.4"},
      {12.0, "12.0"},
      {f32(3.0f), "3.0"},
      {42, "42"},
      {std::uint64_t{18446744073709551615u}, "18446744073709551615"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {f32(std::numeric_limits<float>::infinity()), "null"},
      {finite_or_null(85.4f), "85.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reply_text(c.value), c.text);
  }
}

TEST(ReplyText, KeepsWriterOrderAndReplacesInvalidUtf8) {
  Json record = Json::object();
  // The literal is split after \xFF because the hex escape would otherwise swallow the b as one
  // more hex digit.
  record["zeta"] = "a\xFF" "b";
  record["alpha"] = nullptr;
  record["mid"] = "Vi\xE1\xBB\x87t";
  EXPECT_EQ(reply_text(record), "{\"zeta\":\"a\xEF\xBF\xBD" "b\",\"alpha\":null,\"mid\":\"Vi\xE1\xBB\x87t\"}");
}

TEST(ReplyText, RoundsHalvesAwayFromZero) {
  // 2.25 and 7.25 are exact in binary, so these are true halves: rounding half to even would give
  // 2.2 here, not 2.3.
  EXPECT_EQ(round1(2.25), 2.3);
  EXPECT_EQ(round1(-2.25), -2.3);
  EXPECT_EQ(round_whole(2.5), 3.0);
  EXPECT_EQ(round_whole(-2.5), -3.0);
  EXPECT_EQ(round1_f32(7.25f), 7.3f);
  EXPECT_EQ(round1_f32(-7.25f), -7.3f);
}

TEST(ReplyText, ANonFiniteFigureIsNullItself) {
  EXPECT_TRUE(finite_or_null(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_TRUE(finite_or_null(-std::numeric_limits<float>::infinity()).is_null());
}

}  // namespace
}  // namespace tarnel::json
