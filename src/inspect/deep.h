#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json deep_info();
Json deep_info_fallback();

}  // namespace tarnel::inspect
