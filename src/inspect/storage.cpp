#include "inspect/storage.h"

namespace tarnel::inspect {

Json storage_scan() { return Json::object(); }

Json storage_scan_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
