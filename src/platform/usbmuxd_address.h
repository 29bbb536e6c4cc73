#pragma once
// Where the Apple device library looks for the USB multiplexing daemon.
#include <string>

namespace tarnel::platform {

struct UsbmuxdAddress {
  std::string unix_path;  // empty for TCP
  std::string host;
  std::string port;
};

// The library's reading of USBMUXD_SOCKET_ADDRESS (`variable`, null when
// unset): "UNIX:" with a path where the system has Unix sockets, or a host
// and a port of 1 to 65535 after the last colon (an IPv6 host in brackets).
// Anything else, and no variable, gives the system's own place, `fallback`.
UsbmuxdAddress usbmuxd_address(const char* variable, const UsbmuxdAddress& fallback, bool unix_sockets);

}  // namespace tarnel::platform
