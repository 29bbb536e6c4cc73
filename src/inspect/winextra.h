#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json win_extra();

}  // namespace tarnel::inspect
