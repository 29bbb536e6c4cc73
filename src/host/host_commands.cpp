/*
 * Runs the page's "host." calls: call_host_command checks the name against the context's granted
 * list, finds its handler in the table, parses the payload and turns the handler's result, error
 * or thrown exception into reply text or error text. The grant is checked before the table lookup,
 * so a name that is not granted is reported as "not allowed" whether or not it exists. The core
 * table has three commands: the app's name, its version and the window's fullscreen state.
 */
#include "host/host_commands.h"

#include <algorithm>

#include "core/args.h"
#include "json/reply_text.h"

namespace tarnel::host {
namespace {

constexpr std::string_view kPrefix = "host.";

// Exact, case-sensitive match by linear search over the granted list; an empty list grants
// nothing.
bool granted(const AppContext& context, std::string_view name) {
  const auto& list = context.granted_commands;
  return std::find(list.begin(), list.end(), name) != list.end();
}

Result<Json> app_name(const SortedJson&, const AppContext& c, HostEnvironment&) { return Json(c.product_name); }

Result<Json> app_version(const SortedJson&, const AppContext& c, HostEnvironment&) { return Json(c.version); }

// Both arguments are read before the window is looked up, so a bad argument is reported even when
// the label names no window; on success the reply is JSON null.
Result<Json> set_fullscreen(const SortedJson& args, const AppContext&, HostEnvironment& env) {
  constexpr std::string_view kName = "host.window.set_fullscreen";
  auto label = core::Args(kName, args).text("label");
  if (!label) return Error{label.error()};
  auto value = bool_arg(kName, args, "value");
  if (!value) return Error{value.error()};
  if (!env.has_window(*label)) return Error{"window " + *label + " not found"};
  env.set_fullscreen(*label, *value);
  return Json(nullptr);
}

}  // namespace

// Plain prefix test: "host.app.name" matches, "hostapp" and "Host.app" do not.
bool is_host_command_name(std::string_view name) { return name.starts_with(kPrefix); }

// A payload that is not an object is reported as a missing key. For key "value" of
// host.window.set_fullscreen the text reads "invalid args `value` for command
// `host.window.set_fullscreen`: command host.window.set_fullscreen missing required key value".
Result<bool> bool_arg(std::string_view command, const SortedJson& args, std::string_view key) {
  std::string prefix = "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: ";
  auto it = args.is_object() ? args.find(key) : args.end();
  if (it == args.end())
    return Error{prefix + "command " + std::string(command) + " missing required key " + std::string(key)};
  if (!it->is_boolean()) return Error{prefix + "invalid type: " + std::string(it->type_name()) + ", expected a boolean"};
  return it->get<bool>();
}

HostCommandTable core_host_commands() {
  return {
      {"host.app.name", app_name},
      {"host.app.version", app_version},
      {"host.window.set_fullscreen", set_fullscreen},
  };
}

Result<std::string> call_host_command(const HostCommandTable& table, const AppContext& context,
                                      std::string_view name, std::string_view payload_json,
                                      HostEnvironment& env) {
  std::string shown(name);
  if (!granted(context, name)) return Error{"command " + shown + " not allowed"};
  auto it = table.find(name);
  if (it == table.end()) return Error{"command " + shown + " not found"};
  // The third argument turns off parse exceptions, so malformed text reaches the handler as a
  // non-object value.
  SortedJson args = SortedJson::parse(payload_json, nullptr, false);
  try {
    auto result = it->second(args, context, env);
    if (!result) return Error{result.error()};
    return json::reply_text(*result);
  } catch (const std::exception& e) {
    return Error{"command " + shown + " failed: " + e.what()};
  }
}

}  // namespace tarnel::host
