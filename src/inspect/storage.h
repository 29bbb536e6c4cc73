#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json storage_scan();
Json storage_scan_fallback();

}  // namespace tarnel::inspect
