#pragma once
// Starts fixtures/fake_usbmuxd.py on a Unix socket of a temporary folder and
// points the Apple device library at it; ends it when the test ends.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

extern char** environ;

namespace tarnel::testing {

class FakeUsbmuxd {
 public:
  explicit FakeUsbmuxd(const nlohmann::json& config)
      : socket_(tree_ / "usbmuxd"), env_("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + socket_.string()).c_str()) {
    tree_.write("config.json", config.dump());
    std::string script = std::string(TARNEL_TESTS_DIR) + "/phones/fixtures/fake_usbmuxd.py";
    std::vector<std::string> args = {python(), script, socket_.string(), (tree_ / "config.json").string(),
                                     log_path().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    for (int i = 0; pid_ > 0 && i < 500 && !std::filesystem::exists(socket_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~FakeUsbmuxd() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FakeUsbmuxd(const FakeUsbmuxd&) = delete;
  FakeUsbmuxd& operator=(const FakeUsbmuxd&) = delete;

  bool started() const { return pid_ > 0 && std::filesystem::exists(socket_); }

  // Every request the fake received: {"channel": "mux" | "lockdown" | "diagnostics", "request": {...}}.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(read_file(log_path()));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  static std::string python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

 private:
  std::filesystem::path log_path() const { return tree_ / "requests.log"; }

  TempTree tree_;
  std::filesystem::path socket_;
  ScopedEnv env_;
  pid_t pid_ = -1;
};

}  // namespace tarnel::testing
