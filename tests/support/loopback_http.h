#pragma once
// A small HTTP server on 127.0.0.1 for the updater's tests: each path answers
// as told, also in the broken ways a real server or network can.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnel::testing {

class LoopbackHttp {
 public:
  enum class Mode {
    with_length,  // Content-Length, then the whole body
    no_length,    // no Content-Length; the end of the body is the end of the connection
    truncated,    // announces the whole body, sends half and closes
    hang,         // reads the request and never answers
  };
  struct Route {
    int status = 200;
    std::string body;
    Mode mode = Mode::with_length;
  };

  LoopbackHttp();
  ~LoopbackHttp();
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  void serve(const std::string& path, Route route);
  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(const std::string& path) const;
  int port() const { return port_; }
  int requests(const std::string& path);

 private:
  void accept_loop();
  // A socket: a descriptor on Linux, a SOCKET handle on Windows.
  using Socket = std::intptr_t;
  void answer(Socket s);

  Socket listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> counts_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace tarnel::testing
