#pragma once
// The host rows' effects on Windows: restarting the installed program, the
// updater's settings and how this copy is updated (through the installer when
// installed, in place on a stick), beside what every window answers
// (host/window_host.h).
#include <atomic>
#include <optional>
#include <string>

#include "host/window_host.h"
#include "host/windows/web_window.h"

namespace tarnel::host::windows {

class Desktop final : public WindowHost<WebViewWindow> {
 public:
  // Under `automation` a test may name its own update server and key.
  Desktop(const AppContext& context, WebViewWindow& window, bool automation)
      : WindowHost(context, window), automation_(automation) {}

  std::optional<std::string> restart() override;
  update::UpdateSource update_source() const override;
  std::optional<std::string> program_file() const override;
  update::Installation installation() const override;

 private:
  bool automation_;
  // Once the installer runs, the program only ends: a restart would start the old version.
  mutable std::atomic<bool> installer_started_{false};
};

}  // namespace tarnel::host::windows
