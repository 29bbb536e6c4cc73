#pragma once
// One call as the page posts it to WebKit's script message channel.
#include <jsc/jsc.h>

#include <optional>

#include "host_core/script_call.h"

namespace tarnel::host::gtk {

// Every text is read with its full length, so a NUL inside is kept, never an
// end. A text is measured before it is copied. Nothing when the message is
// not an object.
std::optional<ScriptCall> read_script_message(JSCValue* message);

}  // namespace tarnel::host::gtk
