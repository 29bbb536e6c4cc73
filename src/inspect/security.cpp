#include "inspect/security.h"

namespace tarnel::inspect {

Json security_checks() { return Json::array(); }

}  // namespace tarnel::inspect
