#pragma once
// The program's log: one line saying why something failed, where nothing
// else would tell (the catch-alls, a poisoned state, a program that cannot
// start), and the line the program starts with. On standard error, and in
// the log file once there is one (Windows: a windowed program has no
// standard error of its own).
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tarnel::core {

// "tarnel: <where>: <what>"; safe from any thread.
void log_failure(std::string_view where, std::string_view what);

// A line as it stands (a line feed added when it has none).
void log_line(std::string_view line);

// "tarnel: start: version <version>, page <origin>, platform <platform>".
void log_start(std::string_view version, std::string_view page_origin, std::string_view platform);

// The most one log file holds; one previous file is kept beside it.
inline constexpr std::uint64_t kLogFileCap = 1u << 20;

// From now on every line goes to this file too, each with the time it was
// written (UTC), within kLogFileCap (platform/log_file.h); an empty path
// leaves standard error alone again.
void log_to_file(const std::filesystem::path& path);

}  // namespace tarnel::core
