#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json stress_cpu(std::uint64_t secs);

}  // namespace tarnel::inspect
