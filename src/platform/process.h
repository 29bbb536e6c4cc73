#pragma once
// Starting and watching child processes.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform {

// A bare name is looked up in the absolute entries of PATH only (never the
// working folder or the program's own), with ".exe" added on Windows; a name
// with a folder separator is taken as is.
std::optional<std::string> find_program(const std::string& name);

// A program only the other system has (Windows' own tools, on Linux), which
// is never there to be found; none on Windows.
bool other_system_program(std::string_view name);

struct ChildOutput {
  int exit_code = -1;
  bool timed_out = false;
  std::string out;  // raw bytes of standard output, at most the limit's
  bool out_cut = false;
};

inline constexpr std::size_t kMaxChildOutput = 8u << 20;

struct RunLimits {
  // The child and all it started (its process group, its job on Windows)
  // are killed at this point.
  std::chrono::steady_clock::duration deadline;
  // Once the child has exited, how long a grandchild may hold the pipe open.
  std::chrono::steady_clock::duration drain_after_exit = std::chrono::seconds(2);
  // Standard output beyond this is read and dropped: no program we run
  // prints anywhere near it, and a flood must not fill our memory.
  std::size_t max_output = kMaxChildOutput;
  // The most memory the child may take (its address space on Linux, its
  // job's committed memory on Windows); 0 for no limit of ours.
  std::size_t max_memory = 0;
};

// Runs the program to completion in its own process group (Windows: its own
// job, without a console window, inheriting only its own pipes), ended with
// the program however the program ends (Linux: killed when the calling
// thread, which waits for it here, is gone; Windows: its job ends when our
// handle to it closes), with standard
// input from the null device, draining standard output and standard error (which
// is discarded) together. Nothing when it cannot be started.
std::optional<ChildOutput> run_child(const std::string& program, const std::vector<std::string>& args,
                                     const RunLimits& limits);

struct DetachedStart {
  bool started = false;
  // Nothing when it was still running at the end of the wait.
  std::optional<int> exit_code;
};

// Starts the program and waits up to `wait` for it to exit, never ending it
// or what it started: it is the desktop's (an opener, a file manager) and
// outlives the program.
DetachedStart start_detached(const std::string& program, const std::vector<std::string>& args,
                             std::chrono::milliseconds wait = std::chrono::milliseconds(0));

// Ends every child of run_child still running, with what it started: for
// the end of the program, so none outlives it. Then, unless the program
// goes on (a restart that may fail), refuses new ones.
enum class AfterEnd { refuse_new, allow_new };
void end_children(AfterEnd after = AfterEnd::refuse_new);

// A path that starts the running program's own executable, also after an
// update has replaced its file.
std::optional<std::string> running_program();

// For a process of ours started by run_child that starts programs itself:
// when its parent ends, those end too, with what they started. Call before
// any other thread starts.
void end_children_with_parent();

}  // namespace tarnel::platform
