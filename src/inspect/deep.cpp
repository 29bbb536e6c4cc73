#include "inspect/deep.h"

namespace tarnel::inspect {

Json deep_info() { return Json::object(); }

Json deep_info_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
