#pragma once
// The system's own words for an error code.
#include <string>
#include <system_error>

namespace tarnel::platform {

// The message for the code followed by " (os error N)".
std::string system_error_text(int code);

// The same for a code of either category: the C library's numbers (as a
// failed thread start throws) read as such, not as the system's.
std::string error_code_text(const std::error_code& code);

}  // namespace tarnel::platform
