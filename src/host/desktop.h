#pragma once
// The host commands' effects on this desktop: the window, the default
// handler of an address, restarting the program.
#include <optional>
#include <string>
#include <vector>

#include "host/host_commands.h"
#include "host/web_window.h"

namespace tarnel::host {

// An error text when the desktop has no handler for the address or it failed to start.
std::optional<std::string> launch_default_handler(const std::string& url);

class Desktop final : public HostEnvironment {
 public:
  Desktop(WebWindow& window, std::vector<std::string> argv) : window_(window), argv_(std::move(argv)) {}

  bool has_window(std::string_view label) const override { return label == window_.label(); }
  void set_fullscreen(std::string_view, bool on) override { window_.set_fullscreen(on); }
  std::optional<std::string> open_external(const std::string& url) override { return launch_default_handler(url); }
  std::optional<std::string> restart() override;

 private:
  WebWindow& window_;
  std::vector<std::string> argv_;
};

}  // namespace tarnel::host
