/*
 * Formats an error code as text, using the system's own wording for system-category codes.
 */
#include "platform/system_error.h"

namespace tarnel::platform {

std::string error_code_text(const std::error_code& code) {
  if (code.category() == std::system_category()) return system_error_text(code.value());
  return code.message() + " (os error " + std::to_string(code.value()) + ")";
}

}  // namespace tarnel::platform
