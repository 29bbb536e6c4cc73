/*
 * Both device-info entry points return an empty JSON object.
 */
#include "inspect/summary.h"

namespace tarnel::inspect {

Json device_info() { return Json::object(); }

Json device_info_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
