/*
 * Reads a command's named arguments from its JSON payload and words every failure the same way.
 * The constructor parses once and keeps either the parsed value or the parser's message. Each
 * typed reader goes through find, which reports an unreadable payload or a missing key before the
 * type is checked. failure prefixes the key and the command to every reason.
 */
#include "core/args.h"

#include "json/text.h"

namespace tarnel::core {
namespace {

// Negative integers, floats and strings show their value, with floats and strings passed through
// echo_prefix; any other value shows only the library's type name. For example, -3 gives "integer
// `-3`".
std::string describe(const SortedJson& v) {
  if (v.is_number_float()) return "floating point `" + text::echo_prefix(v.dump()) + "`";
  if (v.is_number_integer() && !v.is_number_unsigned()) return "integer `" + v.dump() + "`";
  if (v.is_string()) return "string " + text::echo_prefix(v.dump());
  return std::string(v.type_name());
}

}  // namespace

std::string args_too_large_text(std::string_view command) {
  return "invalid args for command `" + std::string(command) + "`: the arguments are larger than " +
         std::to_string(kMaxArgsBytes) + " bytes";
}

// A parse error is stored rather than thrown, so construction always succeeds and each later read
// reports the error.
Args::Args(std::string_view command, std::string_view payload_json) : command_(command) {
  try {
    payload_ = SortedJson::parse(payload_json);
  } catch (const SortedJson::exception& e) {
    unreadable_ = text::echo_prefix(e.what());
  }
}

Result<const SortedJson*> Args::find(std::string_view key) const {
  if (unreadable_) return failure(key, "the arguments are not valid JSON: " + *unreadable_);
  // A payload that is not an object, such as an array, behaves as one with no keys.
  auto it = payload_.is_object() ? payload_.find(key) : payload_.end();
  if (it == payload_.end())
    return failure(key, "command " + std::string(command_) + " missing required key " + std::string(key));
  return &*it;
}

Error Args::failure(std::string_view key, std::string_view reason) const {
  return Error{"invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
               "`: " + std::string(reason)};
}

Result<std::string> Args::text(std::string_view key) const {
  auto v = find(key);
  if (!v) return Error{v.error()};
  if (!(*v)->is_string()) return failure(key, "invalid type: " + describe(**v) + ", expected a string");
  return (*v)->get<std::string>();
}

Result<std::uint64_t> Args::unsigned_integer(std::string_view key) const {
  auto v = find(key);
  if (!v) return Error{v.error()};
  if ((*v)->is_number_unsigned()) return (*v)->get<std::uint64_t>();
  // The parser stores non-negative integers as unsigned, so a signed integer here is negative and
  // is refused as a bad value, not a bad type. For example, -1 gives "invalid value: integer `-1`,
  // expected u64".
  if ((*v)->is_number_integer()) return failure(key, "invalid value: " + describe(**v) + ", expected u64");
  return failure(key, "invalid type: " + describe(**v) + ", expected u64");
}

Result<bool> Args::boolean(std::string_view key) const {
  auto v = find(key);
  if (!v) return Error{v.error()};
  if (!(*v)->is_boolean()) return failure(key, "invalid type: " + describe(**v) + ", expected a boolean");
  return (*v)->get<bool>();
}

}  // namespace tarnel::core
