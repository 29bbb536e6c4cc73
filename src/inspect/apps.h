#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json list_apps();

}  // namespace tarnel::inspect
