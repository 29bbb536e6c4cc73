#pragma once
// One call as the page posts it to the bridge, whatever carried it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::host {

// Larger messages are refused before they are read: the biggest call, a
// report saved to Downloads, is far smaller.
inline constexpr std::size_t kMaxCallBytes = 64u << 20;

struct ScriptCall {
  std::string name;  // "" when not a text, or far longer than any name
  std::string args;  // the arguments' JSON text; "" when not a text or too large
  // The arguments were a text above the size the command table takes; they
  // were not copied.
  bool args_too_large = false;
  std::optional<std::string> key;  // the page load's key; nothing when not a text or far too long
};

// A call posted as JSON text, {name, args, key, id}; the id names the
// answer for the page. Nothing when the text is not such an object.
struct PostedCall {
  ScriptCall call;
  std::uint64_t id = 0;
};
std::optional<PostedCall> parse_posted_call(std::string_view json_text);

}  // namespace tarnel::host
