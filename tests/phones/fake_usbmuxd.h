#pragma once
// Starts fixtures/fake_usbmuxd.py and points the Apple device library at it:
// on a Unix socket of a temporary folder, or under Wine (where the fake runs
// as a Linux program) on TCP 127.0.0.1 at a free port. Ends it when the test
// ends.
#ifdef _WIN32
#include <windows.h>

#include "platform/windows_rules/command_line.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace tarnel::testing {

class FakeUsbmuxd {
 public:
  explicit FakeUsbmuxd(const nlohmann::json& config) {
    tree_.write("config.json", config.dump());
    std::string script = linux_path((tests_dir() / "phones/fixtures/fake_usbmuxd.py").string());
    start({python(), script, listen_at(), linux_path(tree_ / "config.json"), linux_path(log_path()),
           linux_path(ready_path())});
    // Making a device's certificates takes the fake a while on a busy machine.
    for (int i = 0; running() && i < 3000 && !std::filesystem::exists(ready_path()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    address_ = read_file(ready_path());
    if (!address_.empty()) env_.emplace("USBMUXD_SOCKET_ADDRESS", address_.c_str());
  }
  ~FakeUsbmuxd() { stop(); }
  FakeUsbmuxd(const FakeUsbmuxd&) = delete;
  FakeUsbmuxd& operator=(const FakeUsbmuxd&) = delete;

  bool started() const { return running() && !address_.empty(); }

  // Every request the fake received: {"channel": "mux" | "lockdown" | "diagnostics" | "tls", "request": {...}}.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> out;
    std::istringstream lines(read_file(log_path()));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

 private:
  std::filesystem::path log_path() const { return tree_ / "requests.log"; }
  std::filesystem::path ready_path() const { return tree_ / "ready"; }

#ifdef _WIN32
  // The fake sees Wine's drive Z: as the Linux root.
  static std::filesystem::path linux_root() { return "Z:\\tmp"; }
  static std::string python() { return "/usr/bin/python3"; }
  static std::string linux_path(const std::filesystem::path& p) {
    std::string s = p.generic_string();
    if (s.size() >= 2 && (s[0] == 'Z' || s[0] == 'z') && s[1] == ':') s.erase(0, 2);
    return s;
  }
  std::string listen_at() const { return "127.0.0.1:0"; }
  // Wine starts a Linux program but gives no handle that ends it: the fake
  // ends itself once its ready file is gone.
  void start(const std::vector<std::string>& args) {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    std::wstring line = wide(platform::windows_command_line(args[0], rest).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    started_ = true;
  }
  bool running() const { return started_; }
  void stop() {
    std::error_code ec;
    std::filesystem::remove(ready_path(), ec);
    // Its port and files are let go within the fake's next look at the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  bool started_ = false;
#else
  static std::filesystem::path linux_root() { return std::filesystem::temp_directory_path(); }
  static std::string python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }
  static std::string linux_path(const std::filesystem::path& p) { return p.string(); }
  std::string listen_at() const { return (tree_ / "usbmuxd").string(); }
  void start(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  bool running() const { return pid_ > 0; }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid_ = -1;
#endif

  TempTree tree_{linux_root()};
  std::string address_;
  std::optional<ScopedEnv> env_;
};

}  // namespace tarnel::testing
