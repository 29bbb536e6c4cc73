#include "host_core/app_address.h"

namespace tarnel::host {

// ".invalid" never resolves, so a request the window failed to intercept
// reaches no server that could pose as the app's page.
std::string_view app_origin() { return "https://app.tarnel.invalid/"; }

}  // namespace tarnel::host
