#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json software_updates();
Json software_updates_fallback();

}  // namespace tarnel::inspect
