#include "inspect/updates.h"

namespace tarnel::inspect {

Json software_updates() { return Json::object(); }

Json software_updates_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
