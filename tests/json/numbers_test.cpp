/*
 * Tests the numeric conversions: saturating_u64 on JSON values, saturate_u32 and saturate_u64 on
 * doubles, parse_plain_u32 and parse_plain_i32 on bare integer text, and parse_strict_decimal on
 * float text with no blanks.
 */
#include "json/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnel::json {
namespace {

TEST(SaturatingU64, TruncatesAndSaturatesNumbersOnly) {
  struct Case {
    const char* value;
    std::optional<std::uint64_t> want;
  };
  // Only JSON numbers convert. Fractions are cut toward zero, negatives give 0 and overflow gives
  // the maximum, while strings, booleans, null and arrays give no value.
  const Case cases[] = {
      {"5", 5},
      {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
      {"-3", 0},
      {"2.9", 2},
      {"-0.5", 0},
      {"1e30", std::numeric_limits<std::uint64_t>::max()},
      {"\"5\"", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[5]", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(saturating_u64(Json::parse(c.value)), c.want);
  }
  EXPECT_EQ(member_saturating_u64(Json::parse(R"({"a":7.5})"), "a"), 7u);
  // A null member gives no value rather than 0.
  EXPECT_EQ(member_saturating_u64(Json::parse(R"({"a":null})"), "a"), std::nullopt);
}

TEST(Saturate, TruncatesTowardZeroWithinTheType) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    std::uint32_t u32;
    std::uint64_t u64;
  };
  // 4294967296.0 is one more than the u32 maximum, so the u32 result caps while the u64 result
  // keeps it. NaN and negative infinity give 0.
  const Case cases[] = {
      {45.9, 45, 45},
      {-3, 0, 0},
      {nan, 0, 0},
      {4294967295.5, 4294967295u, 4294967295u},
      {4294967296.0, 4294967295u, 4294967296u},
      {1e30, 4294967295u, std::numeric_limits<std::uint64_t>::max()},
      {-std::numeric_limits<double>::infinity(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(saturate_u32(c.value), c.u32);
    EXPECT_EQ(saturate_u64(c.value), c.u64);
  }
}

TEST(PlainIntegers, SignDigitsAndRangeOnly) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> u;
    std::optional<std::int32_t> i;
  };
  // An optional sign, then digits only; leading zeros are allowed, but blanks and decimal points
  // are not. The range depends on the type, so 2147483648 fits u32 but not i32, and -55 fits only
  // i32.
  const Case cases[] = {
      {"42", 42, 42},
      {"+7", 7, 7},
      {"-55", std::nullopt, -55},
      {"4294967295", 4294967295u, std::nullopt},
      {"4294967296", std::nullopt, std::nullopt},
      {"-2147483648", std::nullopt, std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 2147483648u, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"00012", 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_plain_u32(c.text), c.u);
    EXPECT_EQ(parse_plain_i32(c.text), c.i);
  }
}

TEST(StrictDecimal, FloatFormsWithoutBlanks) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  // Leading or trailing dots, exponents, and INF or Infinity in any case are accepted. Overflow
  // gives infinity and underflow gives 0. Blanks, hex, a bare exponent, a lone dot, a partial
  // infinity word and nan with a payload are rejected.
  const Case cases[] = {
      {"546.33", 546.33},
      {"+45", 45.0},
      {"-5", -5.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"2E-2", 0.02},
      {"INF", inf},
      {"-Infinity", -inf},
      {"1e999", inf},
      {"1e-999", 0.0},
      {"", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"[N/A]", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"infinit", std::nullopt},
      {"nan(1)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_strict_decimal(c.text), c.want);
  }
  // NaN is accepted but checked with isnan, since it never compares equal to itself.
  auto nan = parse_strict_decimal("NaN");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
  // The f32 form gives the same float as the literal 866.7f.
  EXPECT_EQ(parse_strict_decimal_f32("866.7"), 866.7f);
}

}  // namespace
}  // namespace tarnel::json
