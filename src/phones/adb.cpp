/*
 * Locates adb and runs it under time limits. Candidate paths come from environment variables and
 * fixed folders, and the first existing one wins. Only after that is the bare name tried on the
 * command path. Shells made by adb_shell share one deadline per device, and each query gets the
 * smaller of its own limit and the time left.
 */
#include "phones/adb.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/runners.h"
#include "json/text.h"
#include "phones/device_bounds.h"

namespace tarnel::phones {
namespace {

std::optional<std::string> real_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::optional<std::string> joined(const std::optional<std::string>& base, const char* rest, platform::PathStyle style) {
  // A missing or relative base yields no candidate rather than a path resolved against the working
  // folder.
  if (!base || !platform::is_absolute_path(*base, style)) return std::nullopt;
  return platform::join_path(*base, rest, style);
}

bool is_program_entry(const std::string& path) {
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  // Only existence and not being a folder are checked; whether the file can run is not.
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

}  // namespace

std::vector<std::string> adb_candidates(const AdbSearch& search) {
  auto env = search.env ? search.env : real_env;
  auto style = search.style;
  // An SDK on Windows holds adb.exe: the bare name would never be there.
  const char* sdk_adb = style == platform::PathStyle::windows ? "platform-tools/adb.exe" : "platform-tools/adb";
  std::vector<std::optional<std::string>> all = {
      joined(env("ANDROID_HOME"), sdk_adb, style),
      joined(env("ANDROID_SDK_ROOT"), sdk_adb, style),
      joined(env("HOME"), "Library/Android/sdk/platform-tools/adb", style),
  };
  for (const auto& f : search.fixed) all.emplace_back(f);
  // This candidate comes after the fixed folders in the search order.
  all.push_back(joined(env("LOCALAPPDATA"), "Android/Sdk/platform-tools/adb.exe", style));
  std::vector<std::string> out;
  for (auto& c : all)
    if (c) out.push_back(std::move(*c));
  return out;
}

std::optional<std::string> find_adb(const AdbSearch& search, const AdbLimits& limits) {
  for (const auto& c : adb_candidates(search))
    if (is_program_entry(c)) return c;
  // The bare name is tried only when no candidate file exists. It counts only when "adb version"
  // exits with 0 within list_secs.
  if (core::run_exit_code("adb", {"version"}, limits.list_secs) == 0) return "adb";
  return std::nullopt;
}

std::string run_adb(const std::string& adb, const std::vector<std::string>& args, std::uint64_t limit_secs) {
  return core::run_with_timeout(adb, args, limit_secs).value_or("");
}

std::optional<std::uint64_t> query_secs(std::chrono::steady_clock::duration left, std::uint64_t shell_secs) {
  if (left <= std::chrono::steady_clock::duration::zero()) return std::nullopt;
  // Rounds up: 2.3 s left gives 3. With shell_secs 10 and 25 s left, the query still gets only 10.
  auto whole = std::chrono::ceil<std::chrono::seconds>(left).count();
  return std::min<std::uint64_t>(shell_secs, static_cast<std::uint64_t>(whole));
}

Shell adb_shell(std::string adb, std::string serial, const AdbLimits& limits) {
  // Beyond a day the limit is no limit; keeps the clock arithmetic finite.
  auto device = std::chrono::seconds(std::min<std::uint64_t>(limits.device_secs, 24 * 3600));
  // The deadline is fixed when the shell is made, not when its first query runs.
  auto end = std::chrono::steady_clock::now() + device;
  return [adb = std::move(adb), serial = std::move(serial), shell_secs = limits.shell_secs,
          end](const std::string& command) -> std::string {
    auto secs = query_secs(end - std::chrono::steady_clock::now(), shell_secs);
    if (!secs) return {};
    return run_adb(adb, {"-s", serial, "shell", command}, *secs);
  };
}

std::string adb_getprop(const Shell& shell, const std::string& name) {
  return device_text(text::trim(shell("getprop " + name)));
}

}  // namespace tarnel::phones
