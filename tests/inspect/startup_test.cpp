/*
 * Checks startup_items end to end through a fake PowerShell. The script output is read as JSON,
 * either a single object or an array, into name and location entries. Unreadable or failed output
 * gives an empty array. The exact command line is pinned as well.
 */
#include "inspect/startup.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "platform/powershell_call.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

TEST(StartupItems, ReadsEntriesEndToEnd) {
  struct Case {
    const char* what;
    const char* output;
    int exit_code;
    const char* reply;
  };
  // Names are kept untrimmed. An entry is dropped when its Name is null or it is not an object. A
  // missing or non-string Location becomes an empty string.
  const Case cases[] = {
      {"one entry prints a single object", R"({"Name":" OneDrive ","Location":"HKU\\Run"})", 0,
       R"([{"name":" OneDrive ","location":"HKU\\Run"}])"},
      {"missing location, empty name, null name",
       R"([{"Name":"A"},{"Name":"","Location":"Startup"},{"Name":null,"Location":"x"},{"Name":"B","Location":7},"text"])", 0,
       R"([{"name":"A","location":""},{"name":"","location":"Startup"},{"name":"B","location":""}])"},
      {"not JSON", "Get-CimInstance : Access denied", 0, "[]"},
      {"failed without output", "", 1, "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakePrograms fakes;
    fakes.respond("powershell", "Win32_StartupCommand", c.output, c.exit_code);
    EXPECT_EQ(json::reply_text(startup_items()), c.reply);
    auto calls = fakes.calls("powershell");
    ASSERT_EQ(calls.size(), 1u);
    // The script runs after the UTF-8 output line, concatenated into the single -Command argument.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-NoProfile", "-Command", std::string(platform::kUtf8OutputLine) + kStartupScript}));
  }
  // Pins the script's length at 94 characters, so any edit to it fails here.
  EXPECT_EQ(std::string(kStartupScript).size(), 94u);
}

TEST(StartupItems, WithoutPowerShellIsEmpty) {
  testing::FakePrograms fakes;
  EXPECT_EQ(json::reply_text(startup_items()), "[]");
}

}  // namespace
}  // namespace tarnel::inspect
