#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::usb {

Json usb_list();

}  // namespace tarnel::usb
