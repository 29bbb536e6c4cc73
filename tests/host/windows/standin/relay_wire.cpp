/*
 * Carries frames between this process and the test's driver over one loopback TCP connection.
 * connect builds the wire on the port that port_from_environment reads. send encodes a JSON header
 * and a byte run as two length-prefixed parts under a mutex, so frames from different threads
 * never interleave. start launches a detached reader thread that decodes frames with read_part and
 * posts each one to the window's thread. When the stream stops or a frame is malformed, it posts
 * the end callback.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "relay_wire.h"

#include <cstdlib>
#include <thread>

#include "page_log.h"
#include "web_view.h"

namespace standin {
namespace {

// A frame's part above this is the driver's fault, not a page's.
constexpr std::uint32_t kMostBytes = 256u << 20;

// Writes the low four bytes of n, most significant first: 300 becomes 00 00 01 2C.
void put_length(std::string& out, std::size_t n) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((n >> shift) & 0xff));
}

}  // namespace

std::optional<unsigned short> RelayWire::port_from_environment() {
  const char* text = std::getenv("TARNEL_STANDIN_RELAY_PORT");
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  unsigned long port = std::strtoul(text, &end, 10);
  // Trailing characters, zero and values over 65535 are rejected: "8080x" and "70000" both yield
  // nothing.
  if (*end || port == 0 || port > 65535) return std::nullopt;
  return static_cast<unsigned short>(port);
}

std::shared_ptr<RelayWire> RelayWire::connect(unsigned short port) {
  WSADATA data;
  // The comma operator logs the cause, then returns null.
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return log_line("relay no winsock"), nullptr;
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return log_line("relay no socket"), nullptr;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    log_line("relay unreachable port=" + std::to_string(port) + " error=" + std::to_string(WSAGetLastError()));
    closesocket(s);
    return nullptr;
  }
  BOOL on = TRUE;
  // Turns off Nagle batching so that small asks and answers go out at once.
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  log_line("relay connected port=" + std::to_string(port));
  return std::shared_ptr<RelayWire>(new RelayWire(std::uintptr_t(s)));
}

RelayWire::~RelayWire() { closesocket(SOCKET(socket_)); }

void RelayWire::send(const nlohmann::json& head, const std::string& bytes) {
  // The replace handler turns invalid UTF-8 in strings into replacement characters instead of
  // throwing.
  std::string text = head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string frame;
  frame.reserve(text.size() + bytes.size() + 8);
  put_length(frame, text.size());
  frame += text;
  put_length(frame, bytes.size());
  frame += bytes;
  std::lock_guard<std::mutex> one_at_a_time(sending_);
  for (std::size_t sent = 0; sent < frame.size();) {
    // Each send call takes at most 1 MiB, so the count fits an int. The loop stops at the first
    // send that returns zero or an error.
    int n = ::send(SOCKET(socket_), frame.data() + sent, int(std::min<std::size_t>(frame.size() - sent, 1 << 20)), 0);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

bool RelayWire::read_exactly(char* into, std::size_t size) {
  for (std::size_t got = 0; got < size;) {
    // recv may return fewer bytes than asked, so this loops. A return of zero (peer closed) or an
    // error gives false.
    int n = ::recv(SOCKET(socket_), into + got, int(std::min<std::size_t>(size - got, 1 << 20)), 0);
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

std::optional<std::string> RelayWire::read_part() {
  unsigned char length[4];
  if (!read_exactly(reinterpret_cast<char*>(length), 4)) return std::nullopt;
  // Decodes the big-endian prefix. A length over kMostBytes (256 MiB) ends the stream before
  // anything is allocated.
  std::uint32_t n = (std::uint32_t(length[0]) << 24) | (length[1] << 16) | (length[2] << 8) | length[3];
  if (n > kMostBytes) return std::nullopt;
  std::string part(n, '\0');
  if (n && !read_exactly(part.data(), n)) return std::nullopt;
  return part;
}

void RelayWire::start(Receive receive, std::function<void()> ended) {
  // The shared_from_this capture keeps the wire alive for as long as the thread reads, even after
  // every other owner has let go.
  std::thread([this, self = shared_from_this(), receive = std::move(receive), ended = std::move(ended)] {
    while (true) {
      auto head = read_part();
      auto bytes = head ? read_part() : std::nullopt;
      if (!bytes) break;
      // Parsing without exceptions gives a discarded value for bad JSON. That value is not an
      // object, so the loop ends.
      auto parsed = nlohmann::json::parse(*head, nullptr, false);
      if (!parsed.is_object()) break;
      // The frame is held in a shared_ptr so that the posted std::function stays copyable, and the
      // body is moved into receive rather than copied.
      post([receive, frame = std::make_shared<Frame>(Frame{std::move(parsed), std::move(*bytes)})] {
        receive(std::move(*frame));
      });
    }
    log_line("relay ended");
    post(ended);
  }).detach();
}

}  // namespace standin
