#pragma once
// Puts the fake program as adb where find_adb looks first, under a temporary
// ANDROID_HOME, answering from a fixture folder and logging every call
// (support/fake_program/fake_adb.h).
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "phones/adb.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::testing {

class FakeAdb {
 public:
  // `fixtures` is relative to tests/; `hang` names a call that never ends.
  explicit FakeAdb(const std::string& fixtures = "phones/fixtures/adb", const char* hang = nullptr)
      : dir_env_("FAKE_ADB_DIR", (tests_dir() / fixtures).string().c_str()),
        log_env_("FAKE_ADB_LOG", tree_ / "calls.log"),
        hang_env_("FAKE_ADB_HANG", hang) {
    auto exe = tree_ / (std::string("sdk/platform-tools/adb") + kExecutableSuffix);
    std::filesystem::create_directories(exe.parent_path());
    std::filesystem::copy_file(fake_program(), exe);
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  }

  std::string android_home() const { return (tree_ / "sdk").string(); }
  std::string program() const { return android_home() + "/platform-tools/adb" + kExecutableSuffix; }

  // Only ANDROID_HOME is set, and no fixed folder is searched.
  phones::AdbSearch search() const {
    std::string home = android_home();
    return {[home](const char* name) -> std::optional<std::string> {
              if (std::string(name) == "ANDROID_HOME") return home;
              return std::nullopt;
            },
            {}};
  }

  // The arguments of every call, in order.
  std::vector<std::vector<std::string>> calls() const {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(read_file(tree_ / "calls.log"));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line).get<std::vector<std::string>>());
    return out;
  }

 private:
  TempTree tree_;
  ScopedEnv dir_env_;
  ScopedEnv log_env_;
  ScopedEnv hang_env_;
};

}  // namespace tarnel::testing
