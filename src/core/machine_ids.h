#pragma once
// The identifier record of a device: this computer's (inspect) and each
// phone's (phones) have the one shape and the one writer, kept below both.
#include <string>
#include <vector>

#include "core/result.h"
#include "json/json.h"

namespace tarnel::core {

// Every member is always written; an unknown value is empty, never null.
struct MachineIds {
  std::string bt_mac;
  std::vector<std::string> imei;
  std::string model_number;
  std::string serial;
  std::string wifi_mac;
};
// A generic object, so its keys come out in byte order whatever the order
// they were set in.
void to_json(SortedJson& j, const MachineIds& ids);

// The object, or the writer's error (which these members cannot cause) as a
// value for the readers that pass it on.
Result<SortedJson> write_ids(const MachineIds& ids);

}  // namespace tarnel::core
