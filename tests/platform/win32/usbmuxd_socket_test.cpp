/*
 * Checks usbmuxd_reachable against a local TCP listener named through the USBMUXD_SOCKET_ADDRESS
 * variable: it is reachable while the listener listens and unreachable once it is closed.
 */
#include "platform/usbmuxd_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace tarnel::platform {
namespace {

using std::chrono::milliseconds;

// A listening socket on 127.0.0.1 at a free port; its port, or 0.
int listen_tcp(SOCKET& s) {
  // Winsock must be started before any socket call; the result here is not checked.
  WSADATA data;
  ::WSAStartup(MAKEWORD(2, 2), &data);
  s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port stays 0, so bind takes any free port, which getsockname then reads back.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int len = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(s, 4) != 0) return 0;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  // The port comes back in network byte order, hence ntohs.
  return ntohs(a.sin_port);
}

TEST(UsbmuxdSocketOnWindows, ReachesTheServiceAtTheAddressTheLibraryUses) {
  SOCKET s = INVALID_SOCKET;
  int port = listen_tcp(s);
  ASSERT_NE(port, 0);
  std::string address = "127.0.0.1:" + std::to_string(port);
  {
    testing::ScopedEnv variable("USBMUXD_SOCKET_ADDRESS", address.c_str());
    EXPECT_TRUE(usbmuxd_reachable(milliseconds(2000)));
  }
  ::closesocket(s);
  // The first ScopedEnv restored the variable at the end of its block, so the variable is set
  // again for the closed listener.
  testing::ScopedEnv variable("USBMUXD_SOCKET_ADDRESS", address.c_str());
  EXPECT_FALSE(usbmuxd_reachable(milliseconds(2000))) << "nothing listens there any more";
}

}  // namespace
}  // namespace tarnel::platform
