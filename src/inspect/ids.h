#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json this_ids();
Json full_serial();

}  // namespace tarnel::inspect
