#pragma once
// Number rules that some readers of script output need besides the plain
// member readers of lenient.h.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"

namespace tarnel::json {

// A figure as a whole unsigned number: truncated toward zero, negative
// values and NaN 0, values beyond the type's range its largest value.
std::uint64_t saturate_u64(double value);
std::uint32_t saturate_u32(double value);

// Any JSON number as a whole unsigned count: non-negative integers unchanged,
// negative integers and fractions truncated toward zero and saturated (so
// every negative value and NaN give 0). Anything but a number is absent.
std::optional<std::uint64_t> saturating_u64(const Json& value);
std::optional<std::uint64_t> member_saturating_u64(const Json& object, std::string_view key);

// Plain decimal text: an optional '+' (or '-' for the signed form), then
// digits only; nothing on any other character or on overflow.
std::optional<std::uint32_t> parse_plain_u32(std::string_view text);
std::optional<std::int32_t> parse_plain_i32(std::string_view text);

// A decimal number as a float reader takes it, with no blanks: optional sign,
// digits with an optional fraction and exponent, or inf, infinity, nan in any
// letter case. Out-of-range values become infinity or zero.
std::optional<double> parse_strict_decimal(std::string_view text);
std::optional<float> parse_strict_decimal_f32(std::string_view text);

}  // namespace tarnel::json
