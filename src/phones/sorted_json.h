#pragma once
// Pieces of the phone records' generic JSON objects.
#include <cmath>
#include <optional>

#include "inspect/ids.h"
#include "json/json.h"

namespace tarnel::phones {

template <class T>
SortedJson nullable(const std::optional<T>& value) {
  return value ? SortedJson(*value) : SortedJson(nullptr);
}

inline SortedJson nullable(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? SortedJson(*value) : SortedJson(nullptr);
}

// A single-precision figure as the double it widens to (85.4f reads
// 85.4000015258789); null when absent or not finite.
inline SortedJson widened(const std::optional<float>& value) {
  return nullable(value ? std::optional<double>(*value) : std::nullopt);
}

// The identifier record's one writer; it cannot fail for these contents, so
// a failure ends the command's work and the command answers its fallback.
SortedJson ids_object(const inspect::MachineIds& ids);

}  // namespace tarnel::phones
