#include "inspect/samples.h"

namespace tarnel::inspect {

Json battery_sample() { return nullptr; }

Json gpu_sample() { return nullptr; }

Json fan_speeds() { return nullptr; }

}  // namespace tarnel::inspect
