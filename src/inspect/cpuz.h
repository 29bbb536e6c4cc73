#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json cpuz_info();
Json cpuz_info_fallback();

}  // namespace tarnel::inspect
