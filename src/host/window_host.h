#pragma once
// What both windows answer of the host rows from the window itself: which
// window is meant, full screen, events to the page and the opener, whose
// rule the window's own input events feed. The rest (restart,
// the program's file, the updater's source) is each desktop's own.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/context_host.h"
#include "host/window_backend.h"

namespace tarnel::host {

template <WebWindowBackend Window>
class WindowHost : public ContextHost {
 public:
  WindowHost(const AppContext& context, Window& window) : ContextHost(context), window_(window) {}

  bool has_window(std::string_view label) const override { return label == window_.label(); }
  void set_fullscreen(std::string_view, bool on) override { window_.set_fullscreen(on); }
  void send_event(const std::string& channel, std::string json_text) override {
    window_.send_event(channel, std::move(json_text));
  }
  std::optional<std::string> open_url(const std::string& url) override { return window_.open_url(url); }

 protected:
  Window& window_;
};

}  // namespace tarnel::host
