#pragma once
// The page's calls to the host itself ("host." names), each allowed only
// when the application context grants it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "host/app_context.h"
#include "json/json.h"

namespace tarnel::host {

// What host commands act on: the desktop in the program, a fake in tests.
class HostEnvironment {
 public:
  virtual ~HostEnvironment() = default;
  virtual bool has_window(std::string_view label) const = 0;
  virtual void set_fullscreen(std::string_view label, bool on) = 0;
  // An error text when no handler could be started.
  virtual std::optional<std::string> open_external(const std::string& url) = 0;
  // Replaces the running program with a fresh start; an error text when it cannot.
  virtual std::optional<std::string> restart() = 0;
};

using HostCommand = std::function<Result<Json>(const SortedJson& args, const AppContext&, HostEnvironment&)>;
using HostCommandTable = std::map<std::string, HostCommand, std::less<>>;

bool is_host_command_name(std::string_view name);

// The framework's own commands: application identity and the window.
HostCommandTable core_host_commands();

// The reply text of one host call, or the error text it is rejected with.
Result<std::string> call_host_command(const HostCommandTable& table, const AppContext& context,
                                      std::string_view name, std::string_view payload_json,
                                      HostEnvironment& env);

// Reads one boolean argument, worded like the command table's argument errors.
Result<bool> bool_arg(std::string_view command, const SortedJson& args, std::string_view key);

}  // namespace tarnel::host
