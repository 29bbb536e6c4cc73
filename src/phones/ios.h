#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::phones {

Json ios_devices();

}  // namespace tarnel::phones
