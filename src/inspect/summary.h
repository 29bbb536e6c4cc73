/*
 * Declares the device-info query and its fallback, both returning JSON.
 */
#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json device_info();
Json device_info_fallback();

}  // namespace tarnel::inspect
