#pragma once
// Reaching the USB multiplexing daemon that serves Apple devices.
#include <chrono>
#include <string>

namespace tarnel::platform {

// Whether the daemon accepts a connection where the Apple device library
// looks for it: USBMUXD_SOCKET_ADDRESS as "UNIX:/path" or "host:port", else
// its Unix socket /var/run/usbmuxd. The connection is closed at once.
bool usbmuxd_reachable(std::chrono::milliseconds limit);

// Writes to a socket whose peer has gone fail on the calling thread instead
// of ending the program (the library's TLS writes raise SIGPIPE otherwise).
void keep_broken_pipes_on_this_thread();

}  // namespace tarnel::platform
