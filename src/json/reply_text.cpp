/*
 * Turns values into reply text. It gives compact dumps, rounding helpers, and floats widened to
 * doubles through their shortest decimal text.
 */
#include "json/reply_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarnel::json {

std::string reply_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

double f32(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[64];
  // This is the shortest text that reads back as the same float, parsed as a double, so 0.1f gives
  // 0.1 rather than 0.100000001490116.
  auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

double round1(double value) { return std::round(value * 10.0) / 10.0; }

double round_whole(double value) { return std::round(value); }

float round1_f32(float value) { return std::round(value * 10.0f) / 10.0f; }

Json finite_or_null(float value) { return std::isfinite(value) ? Json(f32(value)) : Json(nullptr); }

}  // namespace tarnel::json
