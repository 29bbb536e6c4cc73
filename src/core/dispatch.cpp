/*
 * Routes one call to its row. It finds the row by name, checks the row's permission against the
 * grants, reads the arguments, then runs the work on the caller's thread or in the blocking pool.
 * An unknown name returns false with the reply unanswered; every other call is resolved or
 * rejected through its reply.
 */
#include "core/dispatch.h"

#include <exception>
#include <string>

#include "core/blocking_pool.h"
#include "core/log.h"
#include "json/reply_text.h"

namespace tarnel::core {
namespace {

// A linear search in which the first row with the name wins, so a later row with the same name is
// never reached.
const CommandRow* find_command(std::span<const CommandRow> table, std::string_view name) {
  for (const auto& row : table)
    if (row.name == name) return &row;
  return nullptr;
}

// What a task needs of its row: tables of tests may go before their tasks end.
struct Answering {
  std::string name;
  // Empty for rows without a fallback, whose failures are rejected instead.
  std::optional<Json> fallback;
};

// Every failure is logged; a row with a fallback still resolves, so the page gets the fallback
// value instead of the error.
void answer_failure(const Answering& a, const ReplyPtr& reply, std::string_view why) {
  log_failure(a.name, why);
  if (a.fallback) return reply->resolve(json::reply_text(*a.fallback));
  reply->reject("command " + a.name + " failed: " + std::string(why));
}

void answer(const Answering& a, const Work& work, const ReplyPtr& reply) {
  try {
    // A returned error is rejected as it stands, without logging or the fallback; only a thrown
    // exception reaches answer_failure.
    Result<Json> result = work();
    if (!result) return reply->reject(result.error());
    reply->resolve(json::reply_text(*result));
  } catch (const std::exception& e) {
    answer_failure(a, reply, e.what());
  } catch (...) {
    answer_failure(a, reply, "unknown exception");
  }
}

Result<Work> prepare(const CommandRow& row, std::string_view payload_json) {
  // Checked before parsing, so an oversized payload is rejected without being read.
  if (payload_json.size() > kMaxArgsBytes) return Error{args_too_large_text(row.name)};
  try {
    return row.prepare(Args(row.name, payload_json));
  } catch (const std::exception& e) {
    log_failure(row.name, e.what());
    return Error{"invalid args for command `" + std::string(row.name) + "`: " + e.what()};
  }
}

}  // namespace

bool dispatch(std::span<const CommandRow> table, std::string_view name, std::string_view payload_json,
              const ReplyPtr& reply, const Grants& grants) {
  const CommandRow* row = find_command(table, name);
  if (!row) return false;
  // An empty permission means none is needed; otherwise a missing grants function counts as a
  // refusal.
  if (!row->permission.empty() && !(grants && grants(row->permission))) {
    reply->reject("command " + std::string(row->name) + " not allowed");
    return true;
  }
  Result<Work> work = prepare(*row, payload_json);
  if (!work) {
    reply->reject(work.error());
    return true;
  }
  // The name and fallback are copied out of the row, so a task never reads the table after
  // dispatch returns.
  Answering a{std::string(row->name), row->fallback};
  if (row->runs == Runs::inline_body) {
    answer(a, *work, reply);
    return true;
  }
  // The task captures the reply and answers it from a pool thread after dispatch has already
  // returned true.
  spawn_blocking([a = std::move(a), w = std::move(*work), reply] { answer(a, w, reply); });
  return true;
}

}  // namespace tarnel::core
