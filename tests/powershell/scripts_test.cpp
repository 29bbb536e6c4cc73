// Every script the program runs, as it passes it, parsed by PowerShell's own
// parser; a parse error or a construct Windows PowerShell 5.1 lacks fails.
#include <fstream>

#include <gtest/gtest.h>

#include "core/runners.h"
#include "inspect/powershell_scripts.h"
#include "json/json.h"
#include "json/lenient.h"
#include "support/temp_tree.h"
#include "windows_powershell.h"

namespace tarnel::testing {
namespace {

// The test writes each script's name and arguments as a JSON list into a fresh temporary folder,
// has PowerShell 7 run check_scripts.ps1 over it with a 600-second limit, and expects one report
// entry per script, in the same order, with an empty "problems" list.
TEST(PowershellScripts, ParseAndUseOnlyWhatWindowsPowershellHas) {
  // have_pwsh has already added a failure when PowerShell 7 is missing, so returning here ends the
  // test as failed, not skipped.
  if (!have_pwsh()) return;
  auto scripts = inspect::powershell_scripts();
  Json list = Json::array();
  for (const auto& s : scripts) list.push_back({{"name", s.name}, {"args", s.args}});
  auto dir = unique_folder(std::filesystem::temp_directory_path(), "tarnel-scripts-");
  auto list_path = dir / "scripts.json";
  std::ofstream(list_path, std::ios::binary) << list.dump();
  auto check = tests_dir() / "powershell" / "check_scripts.ps1";
  auto out = core::run_with_timeout(
      kPwsh.string(), {"-NoProfile", "-NonInteractive", "-File", check.string(), "-ListPath", list_path.string()}, 600);
  // The folder is removed before any assertion, because a failing ASSERT returns from the test and
  // would leave it behind.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(out) << "PowerShell did not finish";
  auto report = json::parse_output(*out);
  ASSERT_TRUE(report && report->is_array()) << *out;
  ASSERT_EQ(report->size(), scripts.size());
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    const Json& entry = (*report)[i];
    SCOPED_TRACE(scripts[i].name);
    EXPECT_EQ(entry.value("name", ""), scripts[i].name);
    // Each problem becomes its own failure, so one script can report several at once.
    for (const auto& problem : json::json_as_list(entry.value("problems", Json::array())))
      ADD_FAILURE() << scripts[i].name << ": " << problem.get<std::string>();
  }
}

}  // namespace
}  // namespace tarnel::testing
