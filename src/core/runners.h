#pragma once
// Running external programs. Every inspection command starts its children
// through these; none reports why a program failed. Standard output reaches
// the caller without a leading byte-order mark.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/powershell_call.h"

namespace tarnel::core {

// Standard output (invalid UTF-8 replaced) when the exit code is 0 or the
// output is not empty; nothing when the program cannot start, or fails
// without printing anything.
std::optional<std::string> run_hidden(const std::string& program, const std::vector<std::string>& args);

// Standard output whatever the exit code; nothing when it cannot start or
// is still running at the deadline (it is then killed with its children).
std::optional<std::string> run_with_timeout(const std::string& program,
                                            const std::vector<std::string>& args,
                                            std::uint64_t limit_secs);

// The exit code alone; nothing when it cannot start or is still running at
// the deadline (it is then killed with its children).
std::optional<int> run_exit_code(const std::string& program, const std::vector<std::string>& args,
                                 std::uint64_t limit_secs);

// For a process of our own: its standard output when it exits with 0;
// nothing when it cannot start, fails (another exit code, whatever it
// printed), printed more than the output cap, or is still running at the
// deadline (it is then killed with its children). It gets at most
// `max_memory` bytes (0: no limit of ours).
std::optional<std::string> run_bounded(const std::string& program, const std::vector<std::string>& args,
                                       std::chrono::milliseconds deadline, std::size_t max_memory);

// Programs this system never has (platform::other_system_program) are
// neither looked for nor said to be missing: their commands give their
// fallback at once. A test that plays them with fake programs lets them run
// for as long as this lives.
class OtherSystemProgramsRun {
 public:
  OtherSystemProgramsRun();
  ~OtherSystemProgramsRun();
  OtherSystemProgramsRun(const OtherSystemProgramsRun&) = delete;
  OtherSystemProgramsRun& operator=(const OtherSystemProgramsRun&) = delete;
};

// One overall limit for the programs a command runs one after another on
// this thread: each run ends at its own limit or the command's, whichever
// comes first, and once the command's time is spent none starts. Nested
// limits keep the earlier end.
class CommandTimeLimit {
 public:
  explicit CommandTimeLimit(std::chrono::steady_clock::duration limit);
  ~CommandTimeLimit();
  CommandTimeLimit(const CommandTimeLimit&) = delete;
  CommandTimeLimit& operator=(const CommandTimeLimit&) = delete;

 private:
  std::optional<std::chrono::steady_clock::time_point> outer_;
};

// For a command that chains several program runs: a person waiting on the
// window gives it this long, whatever each program does.
inline constexpr auto kChainedCommandLimit = std::chrono::seconds(90);

// PowerShell's two call forms; the script is always the last argument.
using platform::powershell_long;
using platform::powershell_short;
inline constexpr const char* kPowershell = "powershell";

}  // namespace tarnel::core
