#include "support/loopback_http.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>

namespace tarnel::testing {
namespace {

#ifdef _WIN32
using Native = SOCKET;
struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};
// The function-local static runs WSAStartup once per process, on the first server, and no cleanup
// call follows.
void start_sockets() { static Winsock once; }
Native open_listener() { return ::socket(AF_INET, SOCK_STREAM, 0); }
Native accept_one(Native l) { return ::accept(l, nullptr, nullptr); }
bool readable(Native s, int ms) {
  WSAPOLLFD p{s, POLLIN, 0};
  return ::WSAPoll(&p, 1, ms) > 0;
}
void close_socket(Native s) { ::closesocket(s); }
constexpr int kNoSignal = 0;
constexpr Native kNoSocket = INVALID_SOCKET;
#else
using Native = int;
void start_sockets() {}
Native open_listener() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }
Native accept_one(Native l) { return ::accept4(l, nullptr, nullptr, SOCK_CLOEXEC); }
bool readable(Native s, int ms) {
  pollfd p{s, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}
void close_socket(Native s) { ::close(s); }
constexpr int kNoSignal = MSG_NOSIGNAL;
constexpr Native kNoSocket = -1;
#endif

Native native(std::intptr_t s) { return static_cast<Native>(s); }

// Loops because send may take only part of the data. On an error or a closed peer it stops
// silently, leaving the client a short reply.
void send_all(Native fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // kNoSignal keeps a send to a closed peer on Linux from raising SIGPIPE and ending the test
    // process.
    auto n = ::send(fd, data.data() + sent, static_cast<int>(data.size() - sent), kNoSignal);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// The path of the request line, once the whole head has arrived.
std::string read_path(Native fd) {
  std::string head;
  char buf[1024];
  // Reads until the blank line that ends the head, or stops once 64 KiB have gathered. A
  // connection closed before that yields an empty path.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    auto n = ::recv(fd, buf, static_cast<int>(sizeof buf), 0);
    if (n <= 0) return {};
    head.append(buf, static_cast<std::size_t>(n));
  }
  auto start = head.find(' ');
  // The path is the text between the first two spaces: "GET /a?b=1 HTTP/1.1" gives "/a?b=1", query
  // included, so a route must name it whole.
  auto end = start == std::string::npos ? start : head.find(' ', start + 1);
  if (end == std::string::npos) return {};
  return head.substr(start + 1, end - start - 1);
}

}  // namespace

LoopbackHttp::LoopbackHttp() {
  start_sockets();
  Native l = open_listener();
  listener_ = static_cast<Socket>(l);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(l, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(l, 16);
  socklen_t len = sizeof addr;
  ::getsockname(l, reinterpret_cast<sockaddr*>(&addr), &len);
  // The zeroed address asked for port 0, so the system chose a free port, read back here for url.
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackHttp::~LoopbackHttp() {
  // The acceptor sees the flag within one 50 ms poll, and the notify wakes connections waiting in
  // a hang route. Every thread is joined before the listener closes.
  stopping_ = true;
  stopped_.notify_all();
  acceptor_.join();
  for (auto& t : connections_) t.join();
  close_socket(native(listener_));
}

void LoopbackHttp::serve(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LoopbackHttp::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttp::requests(const std::string& path) {
  std::lock_guard lock(mutex_);
  return counts_[path];
}

void LoopbackHttp::accept_loop() {
  while (!stopping_) {
    // Waiting with a timeout keeps accept from blocking forever, so the loop keeps checking
    // stopping_.
    if (!readable(native(listener_), 50)) continue;
    Native fd = accept_one(native(listener_));
    if (fd == kNoSocket) continue;
    // Connection threads stay in the list until the destructor joins them, so they accumulate for
    // the server's whole life.
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] {
      answer(static_cast<Socket>(fd));
      close_socket(fd);
    });
  }
}

void LoopbackHttp::answer(Socket s) {
  Native fd = native(s);
  std::string path = read_path(fd);
  // An unknown path, including the empty one from a failed read, gets 404 with the body "not
  // here", and it is still counted.
  Route route{404, "not here", Mode::with_length};
  {
    std::lock_guard lock(mutex_);
    ++counts_[path];
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  if (route.mode == Mode::hang) {
    // Holds the connection open and sends nothing until the destructor sets stopping_. wait
    // releases the mutex while blocked, so other connections keep working.
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_.load(); });
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " X\r\nConnection: close\r\n";
  // no_length leaves out Content-Length, so the client can find the end of the body only when the
  // connection closes.
  if (route.mode != Mode::no_length) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  head += "\r\n";
  send_all(fd, head);
  // truncated sends the first half, rounded down, under the full announced length: a 10-byte body
  // sends 5 bytes with Content-Length 10.
  send_all(fd, route.mode == Mode::truncated ? route.body.substr(0, route.body.size() / 2) : route.body);
}

}  // namespace tarnel::testing
