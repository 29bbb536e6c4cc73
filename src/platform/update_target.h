#pragma once
// The name an update manifest lists this build's download under.
#include <string>

namespace tarnel::platform {

// The system and the processor this build is for, as "linux-x86_64".
std::string update_target();

}  // namespace tarnel::platform
