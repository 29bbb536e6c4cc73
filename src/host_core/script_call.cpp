#include "host_core/script_call.h"

#include <utility>

#include "core/args.h"

#include "json/json.h"

namespace tarnel::host {
namespace {

std::optional<std::string> text_member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<PostedCall> parse_posted_call(std::string_view json_text) {
  if (json_text.size() > kMaxCallBytes) return std::nullopt;
  Json message = Json::parse(json_text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  auto id = message.find("id");
  if (id == message.end() || !id->is_number_unsigned()) return std::nullopt;
  ScriptCall call;
  call.name = text_member(message, "name").value_or("");
  call.args = text_member(message, "args").value_or("");
  call.key = text_member(message, "key");
  if (call.args.size() > core::kMaxArgsBytes) {
    call.args_too_large = true;
    call.args.clear();
  }
  return PostedCall{std::move(call), id->get<std::uint64_t>()};
}

}  // namespace tarnel::host
