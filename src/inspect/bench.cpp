#include "inspect/bench.h"

namespace tarnel::inspect {

Json run_benchmarks() { return Json::object(); }

Json run_benchmarks_fallback() { return Json::object(); }

}  // namespace tarnel::inspect
