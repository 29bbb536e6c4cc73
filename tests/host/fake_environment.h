/*
 * Stands in for the desktop in host command tests. Only the window labelled "main" exists, and
 * each request is appended to a public field so tests can check both the calls and their order.
 * open_external returns open_failure, so setting that field makes every open report its text.
 * restart always succeeds.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/host_commands.h"

namespace tarnel::host::testing {

// Records what host commands asked of the desktop.
class FakeEnvironment final : public HostEnvironment {
 public:
  bool has_window(std::string_view label) const override { return label == "main"; }
  void set_fullscreen(std::string_view, bool on) override { fullscreen.push_back(on); }
  std::optional<std::string> open_external(const std::string& url) override {
    opened.push_back(url);
    return open_failure;
  }
  std::optional<std::string> restart() override {
    ++restarts;
    return std::nullopt;
  }

  std::vector<bool> fullscreen;
  std::vector<std::string> opened;
  std::optional<std::string> open_failure;
  int restarts = 0;
};

}  // namespace tarnel::host::testing
