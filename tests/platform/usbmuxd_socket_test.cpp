/*
 * Checks that usbmuxd_reachable connects to whatever USBMUXD_SOCKET_ADDRESS names, over loopback
 * TCP and over a Unix socket, and fails where nothing listens. It also checks that after
 * keep_broken_pipes_on_this_thread, a write to a pipe with no reader fails with EPIPE. listen_tcp
 * supplies the TCP listener on a port the system picks.
 */
#include "platform/usbmuxd_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

using std::chrono::milliseconds;

// A listening socket on 127.0.0.1; its port, or 0.
int listen_tcp(int& fd) {
  // Binding to port 0 lets the system choose a free port, and getsockname then reads back the one
  // it chose; the zeroed address supplies that 0.
  fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Returns 0 if bind or listen fails, and the test treats 0 as failure. The socket stays open
  // either way and is the caller's to close.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 4) != 0) return 0;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

TEST(UsbmuxdSocket, ReachesTheAddressTheLibraryUses) {
  int tcp = -1;
  int port = listen_tcp(tcp);
  ASSERT_NE(port, 0);
  {
    testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", ("127.0.0.1:" + std::to_string(port)).c_str());
    // A listening socket completes the connection from its backlog without any accept call.
    EXPECT_TRUE(usbmuxd_reachable(milliseconds(2000)));
  }
  ::close(tcp);
  {
    // The same address is set again after the listener is closed, so this connection must be
    // refused.
    testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", ("127.0.0.1:" + std::to_string(port)).c_str());
    EXPECT_FALSE(usbmuxd_reachable(milliseconds(2000))) << "nothing listens there any more";
  }

  testing::TempTree tree;
  auto path = (tree / "usbmuxd").string();
  testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + path).c_str());
  // No socket file exists at the path yet, so this attempt must fail.
  EXPECT_FALSE(usbmuxd_reachable(milliseconds(2000)));
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un u{};
  u.sun_family = AF_UNIX;
  std::strcpy(u.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&u), sizeof u), 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  // The same path now has a bound, listening socket behind it.
  EXPECT_TRUE(usbmuxd_reachable(milliseconds(2000)));
  ::close(fd);
}

TEST(UsbmuxdSocket, BrokenPipeFailsTheWriteInsteadOfEndingTheProgram) {
  int err = 0;
  std::thread t([&] {
    // Runs on a thread of its own, so whatever this call sets up stays with that thread and not
    // with the test runner.
    keep_broken_pipes_on_this_thread();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    // With the read end closed, the write would normally raise SIGPIPE and end the process; here
    // it must return -1 instead.
    EXPECT_EQ(::write(fds[1], "x", 1), -1);
    // errno is read inside the thread because each thread has its own errno.
    err = errno;
    ::close(fds[1]);
  });
  t.join();
  EXPECT_EQ(err, EPIPE);
}

}  // namespace
}  // namespace tarnel::platform
