#pragma once
// The system's own words for an error code.
#include <string>

namespace tarnel::platform {

// The message for the code followed by " (os error N)".
std::string system_error_text(int code);

// The code of the last failed system call on this thread.
int last_system_error();

}  // namespace tarnel::platform
