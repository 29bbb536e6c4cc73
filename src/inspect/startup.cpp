#include "inspect/startup.h"

namespace tarnel::inspect {

Json startup_items() { return Json::array(); }

}  // namespace tarnel::inspect
