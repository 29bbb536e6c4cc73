#include "inspect/winextra.h"

namespace tarnel::inspect {

Json win_extra() { return nullptr; }

}  // namespace tarnel::inspect
