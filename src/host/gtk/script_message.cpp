#include "host/gtk/script_message.h"

#include <cmath>

#include "core/args.h"

namespace tarnel::host::gtk {
namespace {

// Far above any command name or page key.
constexpr std::size_t kMaxNameBytes = 4096;

// Its length in UTF-16 units, without converting it.
double units_of(JSCValue* text) {
  JSCValue* length = jsc_value_object_get_property(text, "length");
  double units = length && jsc_value_is_number(length) ? jsc_value_to_double(length) : 0;
  if (length) g_object_unref(length);
  return std::isfinite(units) ? units : 0;
}

struct Member {
  std::optional<std::string> text;
  bool too_large = false;
};

// Each UTF-16 unit is at least one byte of UTF-8, so a longer text is
// refused before it is converted and copied.
Member text_member(JSCValue* object, const char* name, std::size_t max_bytes) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  Member out;
  if (v && jsc_value_is_string(v)) {
    if (units_of(v) > static_cast<double>(max_bytes)) {
      out.too_large = true;
    } else {
      GBytes* bytes = jsc_value_to_string_as_bytes(v);
      gsize size = 0;
      const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
      if (size > max_bytes) {
        out.too_large = true;
      } else {
        out.text.emplace(data ? data : "", data ? size : 0);
      }
      g_bytes_unref(bytes);
    }
  }
  if (v) g_object_unref(v);
  return out;
}

bool is_true(JSCValue* object, const char* name) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  bool on = v && jsc_value_is_boolean(v) && jsc_value_to_boolean(v);
  if (v) g_object_unref(v);
  return on;
}

}  // namespace

std::optional<ScriptCall> read_script_message(JSCValue* message) {
  if (!message || !jsc_value_is_object(message)) return std::nullopt;
  auto args = text_member(message, "args", core::kMaxArgsBytes);
  return ScriptCall{text_member(message, "name", kMaxNameBytes).text.value_or(""), args.text.value_or(""),
                    args.too_large, text_member(message, "key", kMaxNameBytes).text, is_true(message, "acted")};
}

}  // namespace tarnel::host::gtk
