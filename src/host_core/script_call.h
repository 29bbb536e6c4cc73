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
  // Not a call: the bridge script's word that the user pressed a button or
  // a key in the page (a trusted event, which no script can make).
  bool user_acted = false;
};

// A call posted as JSON text, {name, args, key, id}; the id names the
// answer for the page. Nothing when the text is not such an object. A text
// above kMaxCallBytes is read by its head alone (parse_posted_head).
struct PostedCall {
  ScriptCall call;
  std::uint64_t id = 0;
};
std::optional<PostedCall> parse_posted_call(std::string_view json_text);

// What of a posted call too large to take is read: so much of its start.
inline constexpr std::size_t kPostedHeadBytes = 64u << 10;

// The start of a call too large to take, so that it is still answered: its
// id, name and key as far as they come before the arguments (the bridge
// script posts them first), the arguments marked too large. Nothing without
// an id there.
std::optional<PostedCall> parse_posted_head(std::string_view head);

}  // namespace tarnel::host
