#pragma once
// The host rows' effects on this desktop: restarting the program and the
// updater's settings, beside what every window answers (host/window_host.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/gtk/web_window.h"
#include "host/window_host.h"

namespace tarnel::host::gtk {

class Desktop final : public WindowHost<WebViewWindow> {
 public:
  Desktop(const AppContext& context, WebViewWindow& window, std::vector<std::string> argv, bool automation)
      : WindowHost(context, window), argv_(std::move(argv)), automation_(automation) {}

  std::optional<std::string> restart() override;
  update::UpdateSource update_source() const override;
  std::optional<std::string> program_file() const override;

 private:
  std::vector<std::string> argv_;
  bool automation_;
};

}  // namespace tarnel::host::gtk
