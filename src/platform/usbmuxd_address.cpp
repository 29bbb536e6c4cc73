/*
 * Parses the daemon address variable into a Unix socket path or a TCP host and port, giving the
 * fallback on anything malformed.
 */
#include "platform/usbmuxd_address.h"

#include <cstdlib>
#include <string_view>

namespace tarnel::platform {

UsbmuxdAddress usbmuxd_address(const char* variable, const UsbmuxdAddress& fallback, bool unix_sockets) {
  if (!variable) return fallback;
  std::string_view v = variable;
  if (v.starts_with("UNIX:")) {
    // "UNIX:" with no path, or on a system without Unix sockets, gives the fallback.
    if (unix_sockets && v.size() > 5) return {std::string(v.substr(5)), "", ""};
    return fallback;
  }
  // The last colon, so "[::1]:27015" splits into "[::1]" and "27015".
  auto colon = v.rfind(':');
  if (colon == std::string_view::npos) return fallback;
  std::string port(v.substr(colon + 1));
  char* end = nullptr;
  long n = std::strtol(port.c_str(), &end, 10);
  if (port.empty() || *end != '\0' || n <= 0 || n >= 65536) return fallback;
  std::string_view host = v.substr(0, colon);
  // Brackets are stripped only when one opens the host.
  if (host.starts_with('[')) {
    host.remove_prefix(1);
    if (auto close = host.rfind(']'); close != std::string_view::npos) host = host.substr(0, close);
  }
  if (host.empty()) return fallback;
  return {"", std::string(host), port};
}

}  // namespace tarnel::platform
