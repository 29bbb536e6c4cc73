#pragma once
// Reaching the USB multiplexing daemon that serves Apple devices.
#include <chrono>
#include <string>

namespace tarnel::platform {

// Whether the daemon accepts a connection where the Apple device library
// looks for it: USBMUXD_SOCKET_ADDRESS as "UNIX:/path" (not on Windows) or
// "host:port", else the Unix socket /var/run/usbmuxd, on Windows Apple's
// service at 127.0.0.1:27015. The connection is closed at once.
bool usbmuxd_reachable(std::chrono::milliseconds limit);

// Writes to a socket whose peer has gone fail on the calling thread instead
// of ending the program (the library's TLS writes raise SIGPIPE otherwise).
void keep_broken_pipes_on_this_thread();

}  // namespace tarnel::platform
