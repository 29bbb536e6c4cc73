#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::phones {

Json cable_peek();
Json phone_keys(const std::string& action);
Json phone_vibrate();

}  // namespace tarnel::phones
