#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::inspect {

Json run_benchmarks();
Json run_benchmarks_fallback();

}  // namespace tarnel::inspect
