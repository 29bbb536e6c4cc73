#pragma once
// The host rows' effects on this desktop: the window, the opener, restarting
// the program, the updater's settings and events to the page, with the
// identity and grants of the application context.
#include <optional>
#include <string>
#include <vector>

#include "host/context_host.h"
#include "host/gtk/web_window.h"

namespace tarnel::host {

class Desktop final : public ContextHost {
 public:
  Desktop(const AppContext& context, WebWindow& window, std::vector<std::string> argv, bool automation)
      : ContextHost(context), window_(window), argv_(std::move(argv)), automation_(automation) {}

  bool has_window(std::string_view label) const override { return label == window_.label(); }
  void set_fullscreen(std::string_view, bool on) override { window_.set_fullscreen(on); }
  std::optional<std::string> restart() override;
  update::UpdateSource update_source() const override;
  std::optional<std::string> program_file() const override;
  void send_event(const std::string& channel, std::string json_text) override;

 private:
  WebWindow& window_;
  std::vector<std::string> argv_;
  bool automation_;
};

}  // namespace tarnel::host
