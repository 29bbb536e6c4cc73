/*
 * Turns the text the page posts into a PostedCall. Messages up to kMaxCallBytes are parsed whole.
 * Larger ones go to parse_posted_head, where HeadReader streams through at most kPostedHeadBytes
 * and halts at the outer "args" key, so the call can still be answered by its id without the
 * arguments being read.
 */
#include "host_core/script_call.h"

#include <utility>

#include "core/args.h"

#include "json/json.h"

namespace tarnel::host {
namespace {

// Nothing when the member is missing or is not a string, such as a number or null.
std::optional<std::string> text_member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Reads the members of the outer object up to its arguments, then stops;
// a head cut inside a member just ends the reading there.
class HeadReader final : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::uint64_t> id;
  ScriptCall call;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  // Only unsigned integers count as an id; a negative or fractional id leaves id unset, and then
  // the head yields nothing.
  bool number_unsigned(number_unsigned_t value) override {
    if (outer() && member_ == "id") id = value;
    return true;
  }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t& value) override {
    if (outer() && member_ == "name") call.name = value;
    if (outer() && member_ == "key") call.key = value;
    return true;
  }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return ++depth_, true; }
  bool key(string_t& name) override {
    if (outer()) member_ = name;
    // Returning false halts the parse at the outer "args" key, before its value, so an id placed
    // after the arguments is never seen.
    return !(outer() && member_ == "args");
  }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override { return ++depth_, true; }
  bool end_array() override { return --depth_, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Depth 1 holds the members of the outermost object; values nested deeper never set id, name or
  // key.
  bool outer() const { return depth_ == 1; }
  int depth_ = 0;
  std::string member_;
};

}  // namespace

std::optional<PostedCall> parse_posted_head(std::string_view head) {
  HeadReader reader;
  // The parse stops at args, at the cut or at any error, and the members read before that stay in
  // the reader; the strict flag is off, so the input need not end after the value.
  Json::sax_parse(head.substr(0, kPostedHeadBytes), &reader, nlohmann::detail::input_format_t::json, false);
  if (!reader.id) return std::nullopt;
  // This is set even when the head never reached args, and user_acted stays false on this path.
  reader.call.args_too_large = true;
  return PostedCall{std::move(reader.call), *reader.id};
}

std::optional<PostedCall> parse_posted_call(std::string_view json_text) {
  if (json_text.size() > kMaxCallBytes) return parse_posted_head(json_text);
  Json message = Json::parse(json_text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  auto id = message.find("id");
  // An id must be an unsigned integer, so {"id":-1} or {"id":1.5} gives nothing.
  if (id == message.end() || !id->is_number_unsigned()) return std::nullopt;
  ScriptCall call;
  call.name = text_member(message, "name").value_or("");
  call.args = text_member(message, "args").value_or("");
  call.key = text_member(message, "key");
  auto acted = message.find("acted");
  call.user_acted = acted != message.end() && acted->is_boolean() && acted->get<bool>();
  if (call.args.size() > core::kMaxArgsBytes) {
    call.args_too_large = true;
    call.args.clear();
  }
  return PostedCall{std::move(call), id->get<std::uint64_t>()};
}

}  // namespace tarnel::host
