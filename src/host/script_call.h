#pragma once
// One call as the page posts it to the bridge's message channel.
#include <jsc/jsc.h>

#include <optional>
#include <string>

namespace tarnel::host {

struct ScriptCall {
  std::string name;  // "" when not a text, or far longer than any name
  std::string args;  // the arguments' JSON text; "" when not a text or too large
  // The arguments were a text above the size the command table takes; they
  // were not copied.
  bool args_too_large = false;
  std::optional<std::string> key;  // the page load's key; nothing when not a text or far too long
};

// Every text is read with its full length, so a NUL inside is kept, never an
// end. A text is measured before it is copied. Nothing when the message is
// not an object.
std::optional<ScriptCall> read_script_call(JSCValue* message);

}  // namespace tarnel::host
