#pragma once
// What the host rows of the command table act on: the window, the opener,
// the process and the updater's settings, with the application's identity and
// grants. The window host gives the real one; tests give a fake.
#include <optional>
#include <string>
#include <string_view>

#include "platform/update_target.h"
#include "update/updater.h"

namespace tarnel::app {

class HostEnvironment {
 public:
  virtual ~HostEnvironment() = default;

  virtual std::string product_name() const = 0;
  virtual std::string version() const = 0;
  // Whether the application context grants the permission.
  virtual bool granted(std::string_view permission) const = 0;

  virtual bool has_window(std::string_view label) const = 0;
  virtual void set_fullscreen(std::string_view label, bool on) = 0;
  // Opens an address outside the app when its scopes allow it; an error text
  // when they do not or no handler could be started.
  virtual std::optional<std::string> open_url(const std::string& url) = 0;
  // Replaces the running program with a fresh start; an error text when it cannot.
  virtual std::optional<std::string> restart() = 0;

  // Where updates come from and the key they must be signed with.
  virtual update::UpdateSource update_source() const = 0;
  // The running program's file, which an installed update replaces.
  virtual std::optional<std::string> program_file() const = 0;
  // How this copy is updated; by default its own file is replaced with this
  // build's download.
  virtual update::Installation installation() const { return {platform::update_target(), {}}; }
  // Hands one event (JSON text) to the page's listener named `channel` of a
  // call still in flight. Safe from any thread; never blocks on the page.
  virtual void send_event(const std::string& channel, std::string json_text) = 0;
};

}  // namespace tarnel::app
