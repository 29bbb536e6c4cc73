/*
 * Turns a message the page posted into a ScriptCall. Its name, args and key members are copied
 * only when they are JavaScript strings; a missing or non-text name or args becomes "", and such a
 * key stays empty.
 */
#include "host/script_call.h"

namespace tarnel::host {
namespace {

std::optional<std::string> text_member(JSCValue* object, const char* name) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  std::optional<std::string> out;
  if (v && jsc_value_is_string(v)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(v);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // The copy uses the byte count, so an embedded NUL stays in the text; a null data pointer
    // gives "".
    out.emplace(data ? data : "", data ? size : 0);
    g_bytes_unref(bytes);
  }
  if (v) g_object_unref(v);
  return out;
}

}  // namespace

std::optional<ScriptCall> read_script_call(JSCValue* message) {
  if (!message || !jsc_value_is_object(message)) return std::nullopt;
  return ScriptCall{text_member(message, "name").value_or(""), text_member(message, "args").value_or(""),
                    text_member(message, "key")};
}

}  // namespace tarnel::host
