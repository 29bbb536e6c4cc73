#include "inspect/stress.h"

namespace tarnel::inspect {

Json stress_cpu(std::uint64_t) { return Json::array(); }

}  // namespace tarnel::inspect
