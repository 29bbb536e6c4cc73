#pragma once
// Values inside the phone records' generic JSON objects.
#include <cstdint>
#include <optional>
#include <string_view>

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

// Reading back what a reader process wrote, member by member: a missing or
// mistyped member keeps the field's start value.
std::optional<float> narrowed(const Json& object, std::string_view key);
std::optional<std::uint32_t> member_u32(const Json& object, std::string_view key);
core::MachineIds ids_from(const Json& object);

}  // namespace tarnel::phones
