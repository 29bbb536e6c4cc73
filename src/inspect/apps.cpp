#include "inspect/apps.h"

namespace tarnel::inspect {

Json list_apps() { return Json::array(); }

}  // namespace tarnel::inspect
