#pragma once
// An optional field as JSON: its value, or null when it is absent.
#include <optional>

#include "json/json.h"

namespace tarnel::json {

// The same as converting the optional (json.h writes every optional so); for
// call sites that want to say so. J is the document type: Json, or
// SortedJson for the generic objects.
template <typename J = Json, typename T>
J or_null(const std::optional<T>& value) {
  return J(value);
}

}  // namespace tarnel::json
