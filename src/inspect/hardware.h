#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json hardware_details();
Json hardware_details_fallback();

}  // namespace tarnel::inspect
