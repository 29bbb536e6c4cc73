#pragma once
// An optional field written as its value, or as null when it is absent.
#include <optional>

#include "json/json.h"
#include "json/reply_text.h"

namespace tarnel::json {

template <typename T>
Json or_null(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// A 32-bit float keeps its own shortest form.
inline Json or_null(const std::optional<float>& value) { return value ? Json(f32(*value)) : Json(nullptr); }

}  // namespace tarnel::json
