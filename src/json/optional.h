#pragma once
// An optional field as JSON: its value, or null when it is absent.
#include <optional>

#include "json/json.h"

namespace tarnel::json {

// The same as converting the optional (json.h writes every optional so); for
// call sites that want to say so.
template <typename T>
Json or_null(const std::optional<T>& value) {
  return Json(value);
}

}  // namespace tarnel::json
