#pragma once
// Restarting the program (after an update was installed). The page cannot end it.
#include "host/builder.h"

namespace tarnel::host {

Plugin process_plugin();

}  // namespace tarnel::host
