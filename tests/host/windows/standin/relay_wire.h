#pragma once
// The relay's line to the test's driver on 127.0.0.1: frames of a JSON
// header and an optional run of bytes (a response's body), each a 4-byte
// big-endian length and its bytes. Frames read arrive on the window's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace standin {

struct Frame {
  nlohmann::json head;
  std::string bytes;
};

class RelayWire : public std::enable_shared_from_this<RelayWire> {
 public:
  using Receive = std::function<void(Frame)>;
  // The port TARNEL_STANDIN_RELAY_PORT names, or nothing where it is unset.
  static std::optional<unsigned short> port_from_environment();
  // Connected, or null with the cause logged.
  static std::shared_ptr<RelayWire> connect(unsigned short port);
  ~RelayWire();

  // Starts reading: every frame goes to `receive` on the window's thread,
  // and `ended` runs there once when the driver goes.
  void start(Receive receive, std::function<void()> ended);
  void send(const nlohmann::json& head, const std::string& bytes = {});

 private:
  explicit RelayWire(std::uintptr_t s) : socket_(s) {}
  bool read_exactly(char* into, std::size_t size);
  std::optional<std::string> read_part();

  std::uintptr_t socket_;  // a SOCKET, kept apart from the headers that include windows.h
  std::mutex sending_;
};

}  // namespace standin
