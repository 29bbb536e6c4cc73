#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::usb {

Json usb_speed(const std::string& mount);
Json usb_speed_fallback();

}  // namespace tarnel::usb
