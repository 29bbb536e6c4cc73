#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json security_checks();

}  // namespace tarnel::inspect
