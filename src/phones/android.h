#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::phones {

Json android_devices();

}  // namespace tarnel::phones
