#pragma once
// Matching a call to a row of a command table, reading its arguments and
// running its work inline or on the blocking pool.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/args.h"
#include "core/reply.h"
#include "json/json.h"

namespace tarnel::core {

enum class Runs { task, inline_body };

// One row of the command table: a callable name and how it is answered.
struct CommandRow {
  std::string_view name;
  Runs runs;
  // Answered when the work throws; without one the call is rejected instead.
  std::optional<Json> fallback;
  // Reads the arguments; an error rejects the call before any work runs.
  Prepare prepare;
  // The grant a host row needs; the front end's commands need none.
  std::string_view permission = {};
};

// Whether the application context grants a permission.
using Grants = std::function<bool(std::string_view permission)>;

// False only when the name is none of the table's; the call is then left
// unanswered. Every other call is answered exactly once.
bool dispatch(std::span<const CommandRow> table, std::string_view name, std::string_view payload_json,
              const ReplyPtr& reply, const Grants& grants);

}  // namespace tarnel::core
