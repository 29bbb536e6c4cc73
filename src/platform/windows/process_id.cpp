/*
 * Reports the running process's Windows process id, widened to 64 bits.
 */
#include "platform/process_id.h"

#include <windows.h>

namespace tarnel::platform {

std::uint64_t current_process_id() { return ::GetCurrentProcessId(); }

}  // namespace tarnel::platform
