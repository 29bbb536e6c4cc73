/*
 * Strict number parsing and clamping. parse_decimal accepts an optional sign followed by inf,
 * infinity or nan in any ASCII case, or by plain decimal digits with an optional fraction and
 * exponent; out-of-range results become 0 or infinity. saturate clamps doubles into unsigned
 * ranges, and saturating_u64 applies the same clamping to any JSON number. The plain integer
 * parsers accept only digits, with a sign where allowed.
 */
#include "json/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "json/lenient.h"
#include "json/text.h"

namespace tarnel::json {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Compared after ASCII lower-casing, so "INF" and "NaN" count.
bool is_special_word(std::string_view s) {
  std::string w = text::lower_ascii(s);
  return w == "inf" || w == "infinity" || w == "nan";
}

// Digits with an optional fraction (at least one digit overall) and an
// optional exponent with at least one digit.
bool is_decimal_form(std::string_view s) {
  // ".5" and "5." pass, "." fails for lack of digits, "1e" fails because the exponent needs a
  // digit, and "0x1" fails at the x.
  std::size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  return all_digits(s.substr(i));
}

template <typename F>
std::optional<F> parse_decimal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  // The sign is removed by hand because from_chars takes "-" but not "+".
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (!is_special_word(body) && !is_decimal_form(body)) return std::nullopt;
  F value{};
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (end != body.data() + body.size()) return std::nullopt;
  // Out of range covers both overflow and underflow. A negative exponent is read as underflow to
  // 0, anything else as overflow to infinity: "1e400" gives infinity, "1e-400" gives 0 and
  // "-1e400" gives negative infinity.
  if (ec == std::errc::result_out_of_range) {
    bool tiny = body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos;
    value = tiny ? F(0) : std::numeric_limits<F>::infinity();
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

template <typename U>
U saturate(double v) {
  // 2^64 and 2^32 are exact doubles; the largest value below either is not.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<U>::max() / 2 + 1) * 2.0;
  // NaN, zero and negatives give 0. Other values are truncated toward zero by the cast, so 2.9
  // gives 2.
  if (std::isnan(v) || v <= 0) return 0;
  // For u64 the limit is 2^64: 1.8e19 lies below it and is cast, while 2e19 gives the maximum.
  if (v >= kLimit) return std::numeric_limits<U>::max();
  return static_cast<U>(v);
}

}  // namespace

std::uint64_t saturate_u64(double value) { return saturate<std::uint64_t>(value); }

std::uint32_t saturate_u32(double value) { return saturate<std::uint32_t>(value); }

std::optional<std::uint64_t> saturating_u64(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    // Negative integers clamp to 0 rather than failing.
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
  }
  // Floats go through saturate, so 3.7 gives 3 and 1e30 gives the maximum.
  if (value.is_number_float()) return saturate_u64(value.get<double>());
  return std::nullopt;
}

std::optional<std::uint64_t> member_saturating_u64(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  return m ? saturating_u64(*m) : std::nullopt;
}

std::optional<std::uint32_t> parse_plain_u32(std::string_view text) {
  // A leading "+" is allowed, but "-" fails the digit check. from_chars still rejects values above
  // 4294967295.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (!all_digits(text)) return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<std::int32_t> parse_plain_i32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (!all_digits(text)) return std::nullopt;
  std::int64_t v = 0;
  for (char c : text) {
    v = v * 10 + (c - '0');
    // Stops once past 2^31, the largest magnitude a negative int32 holds, so long digit runs
    // cannot overflow int64. "-2147483648" passes, and "2147483648" fails at the check below.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// Rejects surrounding spaces, hex and partial numbers such as "12abc".
std::optional<double> parse_strict_decimal(std::string_view text) { return parse_decimal<double>(text); }

std::optional<float> parse_strict_decimal_f32(std::string_view text) { return parse_decimal<float>(text); }

}  // namespace tarnel::json
