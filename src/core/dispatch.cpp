#include <exception>

#include "core/blocking_pool.h"
#include "core/commands.h"
#include "json/reply_text.h"

namespace tarnel::core {
namespace {

const CommandSpec* find_command(std::span<const CommandSpec> table, std::string_view name) {
  for (const auto& spec : table)
    if (spec.name == name) return &spec;
  return nullptr;
}

void answer(const Work& work, const Json& fallback, const ReplyPtr& reply) {
  std::string text;
  try {
    text = json::reply_text(work());
  } catch (...) {
    text = json::reply_text(fallback);
  }
  reply->resolve(std::move(text));
}

}  // namespace

bool dispatch(std::span<const CommandSpec> table, std::string_view name,
              std::string_view payload_json, ReplyPtr reply, CommandContext& context) {
  const CommandSpec* spec = find_command(table, name);
  if (!spec) return false;
  SortedJson payload = SortedJson::parse(payload_json, nullptr, false);
  Result<Work> work = Error{};
  try {
    work = spec->prepare(Args(spec->name, payload), context);
  } catch (const std::exception& e) {
    work = Error{e.what()};
  }
  if (!work) {
    reply->reject(work.error());
    return true;
  }
  if (spec->runs == Runs::inline_body) {
    answer(*work, spec->fallback, reply);
    return true;
  }
  spawn_blocking([w = std::move(*work), fallback = spec->fallback, reply] { answer(w, fallback, reply); });
  return true;
}

bool invoke_handler(std::string_view name, std::string_view payload_json, ReplyPtr reply,
                    CommandContext& context) {
  return dispatch(command_table(), name, payload_json, std::move(reply), context);
}

}  // namespace tarnel::core
