#include "inspect/hardware.h"

namespace tarnel::inspect {

Json hardware_details() { return Json::object(); }

Json hardware_details_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
