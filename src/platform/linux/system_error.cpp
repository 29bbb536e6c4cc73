/*
 * Formats an errno value as its standard message, followed by the numeric code.
 */
#include "platform/system_error.h"

#include <system_error>

namespace tarnel::platform {

std::string system_error_text(int code) {
  return std::generic_category().message(code) + " (os error " + std::to_string(code) + ")";
}

}  // namespace tarnel::platform
