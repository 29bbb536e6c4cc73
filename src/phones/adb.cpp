#include "phones/adb.h"

#include <cstdlib>
#include <filesystem>

#include "core/runners.h"
#include "json/text.h"

namespace tarnel::phones {
namespace {

std::optional<std::string> real_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::optional<std::string> joined(const std::optional<std::string>& base, const char* rest) {
  if (!base || base->empty() || base->front() != '/') return std::nullopt;
  return base->back() == '/' ? *base + rest : *base + "/" + rest;
}

bool is_program_entry(const std::string& path) {
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

}  // namespace

std::vector<std::string> adb_candidates(const AdbSearch& search) {
  auto env = search.env ? search.env : real_env;
  std::vector<std::optional<std::string>> all = {
      joined(env("ANDROID_HOME"), "platform-tools/adb"),
      joined(env("ANDROID_SDK_ROOT"), "platform-tools/adb"),
      joined(env("HOME"), "Library/Android/sdk/platform-tools/adb"),
  };
  for (const auto& f : search.fixed) all.emplace_back(f);
  all.push_back(joined(env("LOCALAPPDATA"), "Android/Sdk/platform-tools/adb.exe"));
  std::vector<std::string> out;
  for (auto& c : all)
    if (c) out.push_back(std::move(*c));
  return out;
}

std::optional<std::string> find_adb(const AdbSearch& search, const AdbLimits& limits) {
  for (const auto& c : adb_candidates(search))
    if (is_program_entry(c)) return c;
  if (core::run_exit_code("adb", {"version"}, limits.list_secs) == 0) return "adb";
  return std::nullopt;
}

std::string run_adb(const std::string& adb, const std::vector<std::string>& args, std::uint64_t limit_secs) {
  return core::run_with_timeout(adb, args, limit_secs).value_or("");
}

Shell adb_shell(std::string adb, std::string serial, std::uint64_t limit_secs) {
  return [adb = std::move(adb), serial = std::move(serial), limit_secs](const std::string& command) {
    return run_adb(adb, {"-s", serial, "shell", command}, limit_secs);
  };
}

std::string adb_getprop(const Shell& shell, const std::string& name) {
  return std::string(text::trim(shell("getprop " + name)));
}

}  // namespace tarnel::phones
