#include "core/runners.h"

#include <atomic>
#include <mutex>
#include <set>

#include "core/log.h"
#include "json/text.h"
#include "platform/process.h"

namespace tarnel::core {
namespace {

// The runners without a limit of their own still end a hung program; no
// query of ours comes near this.
constexpr auto kSafetyLimit = std::chrono::minutes(5);

using Clock = std::chrono::steady_clock;

thread_local std::optional<Clock::time_point> command_end;

std::atomic<int> other_system_programs_run{0};

// A program that is not installed is said once per process; a program that
// is there and will not start, every time.
void log_missing_once(const std::string& program) {
  static std::mutex mutex;
  static std::set<std::string>* said = new std::set<std::string>;
  std::lock_guard lock(mutex);
  if (said->insert(program).second) log_failure(program, "is not installed; its readings stay empty");
}

std::optional<platform::ChildOutput> run(const std::string& program, const std::vector<std::string>& args,
                                         Clock::duration deadline, std::size_t max_memory = 0) {
  if (command_end) {
    auto left = *command_end - Clock::now();
    if (left <= Clock::duration::zero()) return std::nullopt;
    deadline = std::min(deadline, left);
  }
  if (platform::other_system_program(program) && other_system_programs_run.load() == 0) return std::nullopt;
  if (!platform::find_program(program)) {
    log_missing_once(program);
    return std::nullopt;
  }
  auto out = platform::run_child(program, args, {.deadline = deadline, .max_memory = max_memory});
  if (!out) log_failure(program, "cannot be started");
  if (out && out->timed_out && command_end && Clock::now() >= *command_end)
    log_failure(program, "was still running when the command's time ran out");
  if (!out || out->timed_out) return std::nullopt;
  if (out->out_cut) log_failure(program, "printed more than the output limit; the rest was dropped");
  // A program may open its output with a byte-order mark; no reader wants one.
  out->out.erase(0, out->out.size() - text::skip_boms(out->out).size());
  return out;
}

// Beyond a century the limit is no limit; keeps the clock arithmetic finite.
std::chrono::seconds whole_seconds(std::uint64_t limit_secs) {
  constexpr std::uint64_t kMaxSecs = 100ull * 365 * 24 * 3600;
  return std::chrono::seconds(limit_secs > kMaxSecs ? kMaxSecs : limit_secs);
}

}  // namespace

OtherSystemProgramsRun::OtherSystemProgramsRun() { ++other_system_programs_run; }
OtherSystemProgramsRun::~OtherSystemProgramsRun() { --other_system_programs_run; }

CommandTimeLimit::CommandTimeLimit(Clock::duration limit) : outer_(command_end) {
  auto end = Clock::now() + limit;
  command_end = outer_ ? std::min(*outer_, end) : end;
}

CommandTimeLimit::~CommandTimeLimit() { command_end = outer_; }

std::optional<std::string> run_hidden(const std::string& program, const std::vector<std::string>& args) {
  auto out = run(program, args, kSafetyLimit);
  if (!out) return std::nullopt;
  if (out->exit_code != 0 && out->out.empty()) return std::nullopt;
  return text::valid_utf8(out->out);
}

std::optional<std::string> run_with_timeout(const std::string& program, const std::vector<std::string>& args,
                                            std::uint64_t limit_secs) {
  auto out = run(program, args, whole_seconds(limit_secs));
  if (!out) return std::nullopt;
  return text::valid_utf8(out->out);
}

std::optional<int> run_exit_code(const std::string& program, const std::vector<std::string>& args,
                                 std::uint64_t limit_secs) {
  auto out = run(program, args, whole_seconds(limit_secs));
  if (!out) return std::nullopt;
  return out->exit_code;
}

std::optional<std::string> run_bounded(const std::string& program, const std::vector<std::string>& args,
                                       std::chrono::milliseconds deadline, std::size_t max_memory) {
  auto out = run(program, args, deadline, max_memory);
  // A process of ours that failed answered nothing, whatever it printed first.
  if (!out || out->out_cut || out->exit_code != 0) return std::nullopt;
  return text::valid_utf8(out->out);
}

}  // namespace tarnel::core
