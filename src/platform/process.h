#pragma once
// Starting and watching child processes.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::platform {

// A bare name is looked up in the absolute entries of PATH only (never the
// working folder or the program's own); a name with a slash is taken as is.
std::optional<std::string> find_program(const std::string& name);

struct ChildOutput {
  int exit_code = -1;
  bool timed_out = false;
  std::string out;  // raw bytes of standard output, at most the limit's
  bool out_cut = false;
};

inline constexpr std::size_t kMaxChildOutput = 8u << 20;

struct RunLimits {
  // The child and its whole process group are killed at this point.
  std::chrono::steady_clock::duration deadline;
  // Once the child has exited, how long a grandchild may hold the pipe open.
  std::chrono::steady_clock::duration drain_after_exit = std::chrono::seconds(2);
  // Standard output beyond this is read and dropped: no program we run
  // prints anywhere near it, and a flood must not fill our memory.
  std::size_t max_output = kMaxChildOutput;
};

// Runs the program to completion in its own process group, with standard
// input from /dev/null, draining standard output and standard error (which
// is discarded) together. Nothing when it cannot be started.
std::optional<ChildOutput> run_child(const std::string& program, const std::vector<std::string>& args,
                                     const RunLimits& limits);

// Starts the program without waiting for it; false when it cannot be started.
// It is the desktop's (an opener, a file manager) and outlives the program.
bool start_detached(const std::string& program, const std::vector<std::string>& args);

// Ends every child of run_child still running, with what it started, and
// refuses new ones: for the end of the program, so none outlives it.
void end_children();

}  // namespace tarnel::platform
