#pragma once
// An optional field written as its value, or as null when it is absent.
#include <optional>

#include "json/json.h"
#include "json/reply_text.h"

namespace tarnel::json {

// J is the document type: Json, or SortedJson for the generic objects.
template <typename J = Json, typename T>
J or_null(const std::optional<T>& value) {
  return value ? J(*value) : J(nullptr);
}

// A 32-bit float keeps its own shortest form.
inline Json or_null(const std::optional<float>& value) { return value ? Json(f32(*value)) : Json(nullptr); }

}  // namespace tarnel::json
