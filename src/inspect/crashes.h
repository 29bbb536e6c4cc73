#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json system_crashes();
Json system_crashes_fallback();

}  // namespace tarnel::inspect
