#pragma once
// Values inside the phone records' generic JSON objects.
#include <optional>

#include "core/machine_ids.h"
#include "json/json.h"
#include "json/optional.h"

namespace tarnel::phones {

// A single-precision figure as the double it widens to (85.4f reads
// 85.4000015258789); null when absent (and, when written, when not finite).
inline SortedJson widened(const std::optional<float>& value) {
  return value ? SortedJson(static_cast<double>(*value)) : SortedJson(nullptr);
}

// The identifier record's one writer; it cannot fail for these contents, so
// a failure ends the command's work and the command answers its fallback.
SortedJson ids_object(const core::MachineIds& ids);

}  // namespace tarnel::phones
