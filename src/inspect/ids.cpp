#include "inspect/ids.h"

namespace tarnel::inspect {

Json this_ids() { return nullptr; }

Json full_serial() { return nullptr; }

}  // namespace tarnel::inspect
