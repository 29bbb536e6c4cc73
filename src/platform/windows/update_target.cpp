#include "platform/update_target.h"

namespace tarnel::platform {

// The processor this build is for (set by the build), not the one it runs on.
std::string update_target() { return "windows-" TARNEL_TARGET_ARCH; }

}  // namespace tarnel::platform
