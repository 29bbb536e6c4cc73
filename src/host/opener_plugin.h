#pragma once
// Opening web, mail, telephone and text-message addresses with the desktop's
// handler, and sending the page's outward link clicks there.
#include "host/builder.h"

namespace tarnel::host {

Plugin opener_plugin();

}  // namespace tarnel::host
