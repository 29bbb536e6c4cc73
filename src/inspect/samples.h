#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json battery_sample();
Json gpu_sample();
Json fan_speeds();

}  // namespace tarnel::inspect
