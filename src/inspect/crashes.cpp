#include "inspect/crashes.h"

namespace tarnel::inspect {

Json system_crashes() { return Json::object(); }

Json system_crashes_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
