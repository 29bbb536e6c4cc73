// The program's commands run their scripts for real: PowerShell 7 plays
// Windows PowerShell with stand-in cmdlets (windows_powershell.h), the output
// goes through the program's own runner and reader, and the record is
// compared with what the scenario implies (expected/).
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/fake_host.h"
#include "core/runners.h"
#include "inspect/live_state.h"
#include "inspect/security.h"
#include "inspect/storage.h"
#include "platform/windows_rules/volume_text.h"
#include "support/recording_reply.h"
#include "windows_powershell.h"

namespace tarnel::testing {
namespace {

// Runs one command through a CommandTable with empty JSON arguments and waits up to five minutes
// for its reply. A missing or rejected reply comes back as a text value, so the comparison fails
// and shows why.
Json command_reply(const std::string& name) {
  inspect::LiveState live;
  app::testing::FakeHost host;
  app::CommandTable table{live, host};
  auto reply = recording_reply();
  table.invoke(name, "{}", reply);
  auto answer = reply->wait_for(std::chrono::minutes(5));
  if (!answer) return "no answer";
  if (!answer->ok) return "rejected: " + answer->text;
  // Parsing with exceptions off returns a discarded value on bad text instead of throwing.
  return Json::parse(answer->text, nullptr, false);
}

// What a command answers, or for the two queries no command answers alone,
// their reader's result.
Json record_of(const std::string& what) {
  if (what == "recycle_bin") {
    auto bytes = inspect::recycle_bin_bytes();
    // No size gives a null value.
    return bytes ? Json(*bytes) : Json();
  }
  // Runs the USB letter script through the hidden PowerShell runner and parses its output; a
  // failed run counts as empty output.
  if (what == "usb_letters")
    return platform::usb_letter_set(
        core::run_hidden(core::kPowershell, core::powershell_short(platform::kUsbLettersScript)).value_or(""));
  return command_reply(what);
}

// The members the expected object names, or the whole value.
Json compared_part(const Json& actual, const Json& expected) {
  // When either side is not an object, the value is compared whole.
  if (!expected.is_object() || !actual.is_object()) return actual;
  Json part = Json::object();
  // Only the expected keys are taken, so extra members in the reply are ignored; an expected key
  // the reply lacks shows as "(missing)".
  for (const auto& [key, value] : expected.items()) part[key] = actual.contains(key) ? actual[key] : "(missing)";
  return part;
}

struct RunCase {
  const char* what;
  Scene scene;
  const char* expected;
};

// Lets gtest print a case as its command and scenario in failure messages.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.what << " in " << c.scene.scenario; }

std::string case_name(const ::testing::TestParamInfo<RunCase>& info) {
  const auto& c = info.param;
  // The name joins the command, the scenario and the edition, ps7 when the edition starts with 7
  // and ps51 otherwise, then _bom and the culture. gtest names allow only letters, digits and
  // underscores, so fi-FI is appended as _fi_FI.
  std::string name = std::string(c.what) + "_" + c.scene.scenario + "_" + (c.scene.edition[0] == '7' ? "ps7" : "ps51");
  if (c.scene.byte_order_mark) name += "_bom";
  if (c.scene.culture) {
    std::string culture = c.scene.culture;
    std::replace(culture.begin(), culture.end(), '-', '_');
    name += "_" + culture;
  }
  return name;
}

// The two named scenes beside kLaptop give the laptop scenario with edition 7, and with edition
// 5.1 plus a byte order mark.
const Scene kLaptop{}, kLaptop7{"laptop", "7"}, kLaptopBom{"laptop", "5.1", true};
const Scene kSparse{"sparse"}, kNonAscii{"non_ascii"}, kLongList{"long_list"}, kUnread{"unread"};

// Several commands run the same scenario under different scenes and share one expected file, so
// encoding and edition must not change the record.
const RunCase kRuns[] = {
    {"hardware_details", kLaptop, "hardware_details.laptop.json"},
    {"hardware_details", kLaptop7, "hardware_details.laptop.json"},
    {"hardware_details", kLaptopBom, "hardware_details.laptop.json"},
    {"hardware_details", kSparse, "hardware_details.sparse.json"},
    {"hardware_details", kNonAscii, "hardware_details.non_ascii.json"},
    {"hardware_details", kUnread, "hardware_details.unread.json"},
    {"security_checks", kLaptop, "security_checks.laptop.json"},
    {"security_checks", kLaptopBom, "security_checks.laptop.json"},
    {"security_checks", kNonAscii, "security_checks.non_ascii.json"},
    {"security_checks", kSparse, "security_checks.sparse.json"},
    {"list_apps", kLaptop, "list_apps.laptop.json"},
    {"list_apps", kLaptop7, "list_apps.laptop.json"},
    {"list_apps", kLaptopBom, "list_apps.laptop.json"},
    {"list_apps", kNonAscii, "list_apps.non_ascii.json"},
    {"list_apps", kLongList, "list_apps.long_list.json"},
    {"startup_items", kLaptop, "startup_items.laptop.json"},
    {"startup_items", kLaptopBom, "startup_items.laptop.json"},
    {"startup_items", kSparse, "startup_items.sparse.json"},
    {"recycle_bin", kLaptop, "recycle_bin.laptop.json"},
    {"recycle_bin", kLaptopBom, "recycle_bin.laptop.json"},
    {"recycle_bin", kSparse, "recycle_bin.sparse.json"},
    {"this_ids", kLaptop, "this_ids.laptop.json"},
    {"full_serial", kNonAscii, "full_serial.non_ascii.json"},
    {"deep_info", kLaptop, "deep_info.laptop.json"},
    {"deep_info", kSparse, "deep_info.sparse.json"},
    {"cpuz_info", kLaptop, "cpuz_info.laptop.json"},
    {"cpuz_info", kSparse, "cpuz_info.sparse.json"},
    {"win_extra", kLaptop, "win_extra.laptop.json"},
    {"win_extra", kSparse, "win_extra.sparse.json"},
    {"system_crashes", kLaptop, "system_crashes.laptop.json"},
    {"system_crashes", kSparse, "system_crashes.sparse.json"},
    {"system_crashes", kUnread, "system_crashes.unread.json"},
    {"software_updates", kLaptop, "software_updates.laptop.json"},
    {"usb_letters", kLaptop, "usb_letters.laptop.json"},
};

class ScriptRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptRun, GivesTheRecordTheScenarioImplies) {
  // Without pwsh the test returns at once and counts as passed.
  if (!have_pwsh()) return;
  const auto& c = GetParam();
  // The WindowsPowershell object must outlive the run, since its errors are printed on failure.
  WindowsPowershell powershell(c.scene);
  Json expected = Json::parse(read_fixture(std::string("powershell/expected/") + c.expected), nullptr, false);
  // parse was told not to throw, so a malformed expected file shows up here as discarded.
  ASSERT_FALSE(expected.is_discarded()) << c.expected;
  Json actual = record_of(c.what);
  EXPECT_EQ(compared_part(actual, expected), expected)
      << "got " << compared_part(actual, expected).dump(2) << "\nPowerShell said: " << powershell.errors();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScriptRun, ::testing::ValuesIn(kRuns), case_name);

// Calendars other than the Gregorian (Thai, Saudi, Persian), dots for the
// time (Finnish), a dotless i (Turkish) and Vietnamese: the laptop gives the
// same records in each.
std::vector<RunCase> culture_runs() {
  std::vector<RunCase> out;
  for (const char* culture : {"th-TH", "ar-SA", "fa-IR", "fi-FI", "tr-TR", "vi-VN"})
    for (RunCase c : kRuns) {
      // Only runs whose scene matches kLaptop's scenario and edition, with no byte order mark, are
      // repeated, one copy per culture, giving six copies of each.
      bool laptop = std::string_view(c.scene.scenario) == kLaptop.scenario &&
                    std::string_view(c.scene.edition) == kLaptop.edition && !c.scene.byte_order_mark;
      if (!laptop) continue;
      c.scene.culture = culture;
      out.push_back(c);
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cultures, ScriptRun, ::testing::ValuesIn(culture_runs()), case_name);

// A firewall profile's Enabled as Windows may give it: the enumeration (its
// name under 5.1's stand-in), a number or a boolean. Only True counts.
struct FirewallCase {
  const char* profiles;  // the scenario's Enabled values
  const char* status;
  const char* detail;
};

void PrintTo(const FirewallCase& c, std::ostream* out) { *out << '"' << c.profiles << '"'; }

const FirewallCase kFirewalls[] = {
    {"True,True,True", "on", "profiles=3"},
    {"True,NotConfigured,False", "on", "profiles=1"},
    {"NotConfigured,NotConfigured,NotConfigured", "off", ""},
    {"1,0,2", "on", "profiles=1"},
    {"0,0,0", "off", ""},
    {"$true,$false,$true", "on", "profiles=2"},
    {"", "off", ""},
};

class FirewallProfiles : public ::testing::TestWithParam<FirewallCase> {};

TEST_P(FirewallProfiles, CountOnlyProfilesThatAreOn) {
  if (!have_pwsh()) return;
  const auto& c = GetParam();
  // A scene named firewall, with the profiles' Enabled values passed in TARNEL_FIREWALL.
  WindowsPowershell powershell({"firewall"});
  ScopedEnv profiles("TARNEL_FIREWALL", c.profiles);
  auto checks = inspect::defender_firewall_checks(
      core::run_hidden(core::kPowershell, core::powershell_short(inspect::kDefenderFirewallScript)));
  // Two checks come back and the second is the firewall's. Status is on when at least one profile
  // is on, and detail counts those profiles, so True,NotConfigured,False gives profiles=1.
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[1].status, c.status) << powershell.errors();
  EXPECT_EQ(checks[1].detail, c.detail);
}

INSTANTIATE_TEST_SUITE_P(Forms, FirewallProfiles, ::testing::ValuesIn(kFirewalls));

}  // namespace
}  // namespace tarnel::testing
