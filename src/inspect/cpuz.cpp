#include "inspect/cpuz.h"

namespace tarnel::inspect {

Json cpuz_info() { return Json::object(); }

Json cpuz_info_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
