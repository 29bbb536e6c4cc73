#pragma once
// The command table: the front end's 35 named commands, their arguments and
// where each runs.
#include <functional>
#include <span>
#include <string_view>

#include "core/args.h"
#include "core/reply.h"
#include "json/json.h"

namespace tarnel::core {

class LiveState;
// The framework's application handle; four commands receive it and none uses it here.
struct AppHandle;

struct CommandContext {
  LiveState* live = nullptr;
  AppHandle* app = nullptr;
};

enum class Runs { task, inline_body };

// The command's work once its arguments are read.
using Work = std::function<Json()>;

struct CommandSpec {
  std::string_view name;
  Runs runs;
  // Answered when the work ends abnormally.
  Json fallback;
  // Reads the arguments; an error rejects the call before any work runs.
  std::function<Result<Work>(const Args&, CommandContext&)> prepare;
};

// False only when the name is none of the table's; the call is then left unanswered.
bool dispatch(std::span<const CommandSpec> table, std::string_view name,
              std::string_view payload_json, ReplyPtr reply, CommandContext& context);

std::span<const CommandSpec> command_table();

bool invoke_handler(std::string_view name, std::string_view payload_json, ReplyPtr reply,
                    CommandContext& context);

}  // namespace tarnel::core
