#pragma once
// An open file or folder of the system, whatever its own type for one.
#include <cstdint>

namespace tarnel::platform {

// Wide enough for a descriptor and for a handle; -1 is neither.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

}  // namespace tarnel::platform
