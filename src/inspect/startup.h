#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json startup_items();

}  // namespace tarnel::inspect
