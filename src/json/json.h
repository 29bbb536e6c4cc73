#pragma once
// The JSON types every record and reply is built from.
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace tarnel {

// Records keep the order in which their writer adds keys.
using Json = nlohmann::ordered_json;
// Generic objects (identifier and phone records) keep their keys in byte order.
using SortedJson = nlohmann::json;

namespace json {

// The value of a 32-bit field, chosen so that writing it gives the float's
// own shortest form (12.3f is written 12.3, not 12.300000190734863).
double f32(float value);

}  // namespace json
}  // namespace tarnel

namespace nlohmann {

// An optional field is written as its value, or as null when it is absent,
// wherever it stands (a record's member, a list item), so `j["x"] = field`
// and `Json j = record` need nothing more. Every record's to_json relies on it.
template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename BasicJson>
  static void to_json(BasicJson& j, const std::optional<T>& value) {
    if (!value) {
      j = nullptr;
    } else if constexpr (std::is_same_v<T, float>) {
      j = tarnel::json::f32(*value);
    } else {
      j = *value;
    }
  }
};

}  // namespace nlohmann
