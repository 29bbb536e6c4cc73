#pragma once
// The host rows' effects on Windows: the window, the opener, restarting the
// installed program, the updater's settings and events to the page.
#include <optional>
#include <string>

#include "host/context_host.h"
#include "host/windows/web_window.h"

namespace tarnel::host::windows {

class Desktop final : public ContextHost {
 public:
  Desktop(const AppContext& context, WebViewWindow& window) : ContextHost(context), window_(window) {}

  bool has_window(std::string_view label) const override { return label == window_.label(); }
  void set_fullscreen(std::string_view, bool on) override { window_.set_fullscreen(on); }
  std::optional<std::string> restart() override;
  update::UpdateSource update_source() const override;
  std::optional<std::string> program_file() const override;
  void send_event(const std::string& channel, std::string json_text) override {
    window_.send_event(channel, std::move(json_text));
  }

 private:
  WebViewWindow& window_;
};

}  // namespace tarnel::host::windows
