#pragma once
// Finding and running the Android Debug Bridge.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/path_style.h"

namespace tarnel::phones {

// Every adb call is bounded: a hung adb or a phone that never answers must
// not hold a worker thread per poll. A slow real phone stays well inside.
struct AdbLimits {
  std::uint64_t list_secs = 5;     // "devices", "devices -l", "version"
  std::uint64_t shell_secs = 10;   // one shell query on the device
  std::uint64_t device_secs = 30;  // every query of one device together
  std::uint64_t listing_secs = 60; // every device of one listing together
};

// Where find_adb looks: the environment and the fixed install folders.
struct AdbSearch {
  std::function<std::optional<std::string>(const char* name)> env;  // the real one when empty
  std::vector<std::string> fixed = {"/opt/homebrew/bin/adb", "/usr/local/bin/adb"};
  platform::PathStyle style = platform::kNativePathStyle;
};

// The candidate paths in order. A variable that is unset or empty, or whose
// value is not an absolute path by the system's rule, gives none: adb never
// runs from a path relative to the working folder.
std::vector<std::string> adb_candidates(const AdbSearch& search);

// The first candidate that exists and is not a folder; else the bare name
// "adb" when "adb version" succeeds from the command path; else nothing.
std::optional<std::string> find_adb(const AdbSearch& search = {}, const AdbLimits& limits = {});

// adb's output (invalid UTF-8 replaced); empty when it cannot start or was
// cut off at the limit.
std::string run_adb(const std::string& adb, const std::vector<std::string>& args, std::uint64_t limit_secs);

// One shell command run on a device, with its blanks, pipes and quotes as one
// argument for the device's shell (never this computer's). Each query has
// `shell_secs`, and all of them together `device_secs` from the shell's
// making: after that a query answers empty without running.
using Shell = std::function<std::string(const std::string& command)>;
Shell adb_shell(std::string adb, std::string serial, const AdbLimits& limits);

// The whole seconds a query may take with `left` of the device's time:
// `shell_secs` at most, the rest rounded up; nothing once no time is left.
std::optional<std::uint64_t> query_secs(std::chrono::steady_clock::duration left, std::uint64_t shell_secs);

// A system property, trimmed and cut to the device text limit; empty when
// unset.
std::string adb_getprop(const Shell& shell, const std::string& name);

}  // namespace tarnel::phones
