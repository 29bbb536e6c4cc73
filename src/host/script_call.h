#pragma once
// One call as the page posts it to the bridge's message channel.
#include <jsc/jsc.h>

#include <optional>
#include <string>

namespace tarnel::host {

struct ScriptCall {
  std::string name;  // "" when not a text
  std::string args;  // the arguments' JSON text; "" when not a text
  std::optional<std::string> key;  // the page load's key; nothing when not a text
};

// Every text is read with its full length, so a NUL inside is kept, never an
// end. Nothing when the message is not an object.
std::optional<ScriptCall> read_script_call(JSCValue* message);

}  // namespace tarnel::host
