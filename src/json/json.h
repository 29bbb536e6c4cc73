#pragma once
// The JSON types every record and reply is built from.
#include <nlohmann/json.hpp>

namespace tarnel {

// Records keep the order in which their writer adds keys.
using Json = nlohmann::ordered_json;
// Generic objects (identifier and phone records) keep their keys in byte order.
using SortedJson = nlohmann::json;

}  // namespace tarnel
