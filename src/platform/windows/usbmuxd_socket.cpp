/*
 * Checks whether the usbmuxd service accepts a TCP connection within a time limit. The address
 * comes from usbmuxd_address, given the USBMUXD_SOCKET_ADDRESS variable and the Apple service
 * default. Each resolved address is tried with a non-blocking connect bounded by select, until one
 * succeeds. Winsock is started once per process before any socket is made.
 */
#include "platform/usbmuxd_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstdlib>

#include "platform/usbmuxd_address.h"

namespace tarnel::platform {
namespace {

// Apple's service (Apple Devices, iTunes) listens here; the library has no
// Unix sockets on Windows.
const UsbmuxdAddress kAppleService{"", "127.0.0.1", "27015"};

bool sockets_started() {
  // Initialised once; a failed WSAStartup is remembered and never retried.
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// A non-blocking connect finished within the limit.
bool connect_within(SOCKET s, const sockaddr* addr, int len, std::chrono::milliseconds limit) {
  u_long non_blocking = 1;
  if (::ioctlsocket(s, FIONBIO, &non_blocking) != 0) return false;
  if (::connect(s, addr, len) == 0) return true;
  if (::WSAGetLastError() != WSAEWOULDBLOCK) return false;
  // The limit is clamped to 0 through 600000 ms; 1500 ms becomes 1 s and 500000 µs.
  auto ms = std::clamp<long long>(limit.count(), 0, 600000);
  timeval wait{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(s, &writable);
  FD_SET(s, &failed);
  // Winsock reports a failed connect in the exception set. Only a socket that became writable
  // passes, and SO_ERROR then confirms it.
  if (::select(0, nullptr, &writable, &failed, &wait) != 1 || !FD_ISSET(s, &writable)) return false;
  int err = 0;
  int err_len = sizeof err;
  return ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &err_len) == 0 && err == 0;
}

}  // namespace

bool usbmuxd_reachable(std::chrono::milliseconds limit) {
  if (!sockets_started()) return false;
  auto a = usbmuxd_address(std::getenv("USBMUXD_SOCKET_ADDRESS"), kAppleService, false);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // With AI_NUMERICSERV the port must be a number, so no service name is looked up.
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* p = found; p && !ok; p = p->ai_next) {
    SOCKET s = ::socket(p->ai_family, p->ai_socktype, p->ai_protocol);
    if (s == INVALID_SOCKET) continue;
    ok = connect_within(s, p->ai_addr, static_cast<int>(p->ai_addrlen), limit);
    ::closesocket(s);
  }
  ::freeaddrinfo(found);
  return ok;
}

// Windows raises no signal for a write to a closed socket.
void keep_broken_pipes_on_this_thread() {}

}  // namespace tarnel::platform
