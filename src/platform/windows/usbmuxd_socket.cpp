#include "platform/usbmuxd_socket.h"

namespace tarnel::platform {

// The Apple device library is not built for Windows: the phone reader
// answers that the daemon cannot be reached.
bool usbmuxd_reachable(std::chrono::milliseconds) { return false; }

// Windows raises no signal for a write to a closed socket.
void keep_broken_pipes_on_this_thread() {}

}  // namespace tarnel::platform
