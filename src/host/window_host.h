#pragma once
// What both windows answer of the host rows from the window itself: which
// window is meant, full screen and events to the page. The rest (restart,
// the program's file, the updater's source) is each desktop's own.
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

 protected:
  Window& window_;
};

}  // namespace tarnel::host
