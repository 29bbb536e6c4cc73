/*
 * Tests the reading of winget's upgrade table and the software_updates record, which joins those
 * rows with the Windows Update titles fetched through PowerShell. FakePrograms answers each
 * program by matching a piece of its arguments, so each case chooses which sources respond. A
 * source that does not answer is left out of sources, and its list stays empty.
 */
#include "inspect/updates.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "platform/powershell_call.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

// The table mixes spinner frames and carriage returns before the header and before a row. Rows end
// with either \r\n or \n. It also has short lines, a summary line, and a second header and
// separator section.
constexpr const char* kTable =
    "   - \r   \\ \r\r\n"
    "Name                  Id                 Version  Available Source\r\n"
    "-----------------------------------------------------------------\r\n"
    "Mozilla Firefox (x64) Mozilla.Firefox    120.0    121.0     winget\r\n"
    "  |\r  /\rGit                   Git.Git            2.42.0   2.43.0    winget\n"
    "Short row 1.0\n"
    "Five words but no stop\n"
    "\n"
    "2 upgrades available.\n"
    "Name Id Version Available Source\n"
    "-------\n"
    "7-Zip 23.01 (x64) 7zip.7zip 23.01 24.05 winget\n";

TEST(WingetTable, ReadsRowsBelowTheSeparator) {
  // Only the three real rows come out, the last one from the second section. Names may contain
  // spaces, as with "Mozilla Firefox (x64)" and "7-Zip 23.01 (x64)".
  auto rows = parse_winget_upgrades(kTable);
  struct Expected {
    const char* name;
    const char* installed;
    const char* available;
  };
  const Expected expected[] = {
      {"Mozilla Firefox (x64)", "120.0", "121.0"},
      {"Git", "2.42.0", "2.43.0"},
      {"7-Zip 23.01 (x64)", "23.01", "24.05"},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].installed, expected[i].installed);
    EXPECT_EQ(rows[i].available, expected[i].available);
  }
  // Rows are read only after a separator line, so a header followed directly by a row yields
  // nothing.
  EXPECT_TRUE(parse_winget_upgrades("Name Id Version Available Source\nA a.b 1.0 2.0 winget\n").empty())
      << "no separator, no rows";
}

TEST(SoftwareUpdates, AsksBothSourcesEndToEnd) {
  struct Case {
    const char* what;
    bool powershell;
    bool winget;
    const char* reply;
  };
  const Case cases[] = {
      {"both answer", true, true,
       R"J({"os_updates":["2024-01 Cumulative Update","Defender update"],"apps":[{"name":"Mozilla Firefox (x64)",)J"
       R"J("installed":"120.0","available":"121.0","source":"winget"},{"name":"Git","installed":"2.42.0","available":"2.43.0",)J"
       R"J("source":"winget"},{"name":"7-Zip 23.01 (x64)","installed":"23.01","available":"24.05","source":"winget"}],)J"
       R"J("cli_packages":0,"sources":["windowsupdate","winget"]})J"},
      {"only winget", false, true, nullptr},
      {"neither", false, false, R"({"os_updates":[],"apps":[],"cli_packages":0,"sources":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakePrograms fakes;
    // The answer is padded and has blank lines. os_updates is expected trimmed, with the blank
    // lines dropped.
    if (c.powershell) fakes.respond("powershell", "Microsoft.Update.Session", "\r\n 2024-01 Cumulative Update  \r\n\r\nDefender update\n");
    if (c.winget) fakes.respond("winget", "--disable-interactivity", kTable);
    auto reply = software_updates();
    // The "only winget" case has no full reply to compare, so only the counts below are checked
    // for it.
    if (c.reply) {
      EXPECT_EQ(json::reply_text(reply), c.reply);
    }
    // sources has one entry for each program that answered.
    EXPECT_EQ(reply["sources"].size(), std::size_t(c.powershell) + std::size_t(c.winget));
    EXPECT_EQ(reply["apps"].size(), c.winget ? 3u : 0u);
    if (c.powershell) {
      auto calls = fakes.calls("powershell");
      ASSERT_EQ(calls.size(), 1u);
      // PowerShell gets exactly -NoProfile, -Command and the script with kUtf8OutputLine in front.
      EXPECT_EQ(calls[0], (std::vector<std::string>{"-NoProfile", "-Command", std::string(platform::kUtf8OutputLine) + kWindowsUpdateScript}));
    }
    if (c.winget) {
      // winget is run once, with these three arguments in this order.
      EXPECT_EQ(fakes.calls("winget"),
                (std::vector<std::vector<std::string>>{{"upgrade", "--accept-source-agreements", "--disable-interactivity"}}));
    }
  }
  // Pins the Windows Update script's length so that any edit to it fails here.
  EXPECT_EQ(std::string(kWindowsUpdateScript).size(), 155u);
}

TEST(SoftwareUpdates, AnEmptyAnswerStillNamesTheSource) {
  testing::FakePrograms fakes;
  // Even when the answer is empty, windowsupdate is still listed in sources, while os_updates
  // stays empty.
  fakes.respond("powershell", "Microsoft.Update.Session", "", 1);
  EXPECT_EQ(json::reply_text(software_updates()), R"J({"os_updates":[],"apps":[],"cli_packages":0,"sources":["windowsupdate"]})J");
}

}  // namespace
}  // namespace tarnel::inspect
