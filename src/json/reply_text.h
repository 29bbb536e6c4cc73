#pragma once
// Writing a record as the text of a command's reply.
#include <string>

#include "json/json.h"

namespace tarnel::json {

// Compact JSON; non-finite numbers become null and invalid UTF-8 becomes U+FFFD.
std::string reply_text(const Json& value);

// Halves away from zero, as every record rounds.
double round1(double value);
double round_whole(double value);
// One decimal in a 32-bit figure's own width.
float round1_f32(float value);

// A 32-bit figure as f32 gives it, or null when it is not finite.
Json finite_or_null(float value);

}  // namespace tarnel::json
