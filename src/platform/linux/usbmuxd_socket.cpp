/*
 * Checks whether usbmuxd accepts connections, on a Unix socket path or a TCP host and port that
 * usbmuxd_address picks from USBMUXD_SOCKET_ADDRESS and a default of /var/run/usbmuxd. Each probe
 * connects within a time limit and then closes at once. It also blocks SIGPIPE on the calling
 * thread, so a write to a closed socket returns an error instead of ending the process.
 */
#include "platform/usbmuxd_socket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/usbmuxd_address.h"

namespace tarnel::platform {
namespace {

const UsbmuxdAddress kDefaultSocket{"/var/run/usbmuxd", "", ""};

// A non-blocking connect finished within the limit.
bool connect_within(int fd, const sockaddr* addr, socklen_t len, std::chrono::milliseconds limit) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  if (::connect(fd, addr, len) == 0) return true;
  // EINPROGRESS is the usual answer for TCP; a Unix socket whose backlog is full answers EAGAIN.
  if (errno != EINPROGRESS && errno != EAGAIN) return false;
  pollfd p{fd, POLLOUT, 0};
  // The wait is clamped to 0..600000 ms, so a negative limit polls once without waiting and a huge
  // one still fits in an int.
  int ms = static_cast<int>(limit.count() < 0 ? 0 : limit.count() > 600000 ? 600000 : limit.count());
  if (::poll(&p, 1, ms) != 1) return false;
  int err = 0;
  socklen_t err_len = sizeof err;
  // POLLOUT only says the attempt has ended; SO_ERROR tells a success from a refusal.
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &err_len) == 0 && err == 0;
}

bool reach_unix(const std::string& path, std::chrono::milliseconds limit) {
  sockaddr_un addr{};
  // The path and its terminating zero must fit in sun_path.
  if (path.size() >= sizeof addr.sun_path) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect_within(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr, limit);
  ::close(fd);
  return ok;
}

bool reach_tcp(const std::string& host, const std::string& port, std::chrono::milliseconds limit) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  // Tries each resolved address in turn and stops at the first one that connects.
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    ok = connect_within(fd, a->ai_addr, a->ai_addrlen, limit);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return ok;
}

}  // namespace

bool usbmuxd_reachable(std::chrono::milliseconds limit) {
  auto a = usbmuxd_address(std::getenv("USBMUXD_SOCKET_ADDRESS"), kDefaultSocket, true);
  return a.unix_path.empty() ? reach_tcp(a.host, a.port, limit) : reach_unix(a.unix_path, limit);
}

void keep_broken_pipes_on_this_thread() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace tarnel::platform
