/*
 * Writes the identifier record as a sorted JSON object and turns an exception thrown while writing
 * into an error value.
 */
#include "core/machine_ids.h"

namespace tarnel::core {

void to_json(SortedJson& j, const MachineIds& ids) {
  j["serial"] = ids.serial;
  j["imei"] = ids.imei;
  j["wifi_mac"] = ids.wifi_mac;
  j["bt_mac"] = ids.bt_mac;
  j["model_number"] = ids.model_number;
}

Result<SortedJson> write_ids(const MachineIds& ids) {
  try {
    return SortedJson(ids);
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
}

}  // namespace tarnel::core
