#pragma once
// What the host rows of the command table act on: the window, the opener and
// the process, with the application's identity and grants. The window host
// gives the real one; tests give a fake.
#include <optional>
#include <string>
#include <string_view>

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
};

}  // namespace tarnel::app
