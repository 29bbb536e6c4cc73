/*
 * Supplies the app origin for the window that serves embedded files under its own scheme.
 */
#include "host_core/app_address.h"

namespace tarnel::host {

std::string_view app_origin() { return "tarnel://app/"; }

}  // namespace tarnel::host
