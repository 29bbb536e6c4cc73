/*
 * Checks the five security checks built from external program output. entra_ad comes from
 * dsregcmd, and mdm from an enrolment script plus dsregcmd's MdmUrl line. bitlocker comes from a
 * PowerShell property, falling back to manage-bde, and defender and firewall come from one
 * PowerShell query. Each parser takes optional output, where nothing means the program could not
 * run. The command tests with FakePrograms pin the array order and the arguments each program
 * received.
 */
#include "inspect/security.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using testing::FakePrograms;
using Out = std::optional<std::string>;

// One expected parser result. A null status marks a case where no result should come back.
struct StatusCase {
  const char* name;
  Out output;
  const char* status;
  const char* detail;
};

// Every check, whatever its inputs, carries the source "auto".
void expect_check(const SecurityCheck& c, const StatusCase& want) {
  EXPECT_EQ(c.status, want.status);
  EXPECT_EQ(c.detail, want.detail);
  EXPECT_EQ(c.source, "auto");
}

// Missing or empty output gives unknown. Each key must match exactly, including case, and only a
// trimmed "YES" counts as joined. When a key repeats, the last matching line decides. Either flag
// set gives detected.
TEST(EntraAd, ReadsBothFlagsFromDsregcmd) {
  const StatusCase cases[] = {
      {"missing program", std::nullopt, "unknown", "dsregcmd_unavailable"},
      {"empty output", "", "unknown", "dsregcmd_unavailable"},
      {"domain only", "  AzureAdJoined : NO\r\n  DomainJoined : YES\r\n", "detected", "azure=false;domain=true"},
      {"azure with trailing blanks", "    AzureAdJoined : YES   \n DomainJoined : NO", "detected",
       "azure=true;domain=false"},
      {"neither", "AzureAdJoined : NO\nDomainJoined : NO\n", "not_detected", "azure=false;domain=false"},
      {"lower-case yes is not joined", "AzureAdJoined : yes\nDomainJoined : NO\n", "not_detected",
       "azure=false;domain=false"},
      {"a later matching line decides", "AzureAdJoinedState : NO\nAzureAdJoined : YES\n", "detected",
       "azure=true;domain=false"},
      {"key case matters", "azureadjoined : YES\n", "not_detected", "azure=false;domain=false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SecurityCheck got = entra_ad_check(c.output);
    EXPECT_EQ(got.id, "entra_ad");
    expect_check(got, c);
  }
}

// Non-blank enrolment lines, trimmed and joined with commas, give detected. Failing that, a value
// on the first "MdmUrl :" line gives detected with an empty detail. Otherwise the answer is
// not_detected when either program produced output, and unknown only when both failed.
TEST(Mdm, EnrolmentLinesThenManagementAddress) {
  struct Case {
    const char* name;
    Out enrolments, dsregcmd;
    const char* status;
    const char* detail;
  };
  const Case cases[] = {
      {"two enrolments, blank lines dropped", "\r\nMS DM Server|a@contoso.com\r\n\r\n  Intune|\r\n", "", "detected",
       "MS DM Server|a@contoso.com,Intune|"},
      {"address only", "", "   MdmUrl : https://m.contoso.com\n", "detected", ""},
      {"label without address", "", "  MdmUrl :    \n", "not_detected", "autopilot_not_checkable"},
      {"only the first MdmUrl line counts", "", "MdmUrl :\nMdmUrl : https://late\n", "not_detected",
       "autopilot_not_checkable"},
      {"label needs the blank before the colon", "", "MdmUrl: https://m\n", "not_detected", "autopilot_not_checkable"},
      {"script failed, dsregcmd answered", std::nullopt, "AzureAdJoined : NO\n", "not_detected",
       "autopilot_not_checkable"},
      {"script ran, dsregcmd missing", "", std::nullopt, "not_detected", "autopilot_not_checkable"},
      {"neither could run", std::nullopt, std::nullopt, "unknown", "enrollments_unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SecurityCheck got = mdm_check(c.enrolments, c.dsregcmd);
    EXPECT_EQ(got.id, "mdm");
    // Output is unused by expect_check, so an empty one is passed.
    expect_check(got, {c.name, {}, c.status, c.detail});
  }
}

// The trimmed property must parse as an integer from 1 to 7, with "+3" accepted. 1, 3 and 6 read
// as on, 2 and 4 as off, and 7 as off with an encrypted detail. Any other input gives nothing,
// which lets the caller fall back to manage-bde.
TEST(Bitlocker, ShellPropertyThenManageBde) {
  const StatusCase property[] = {
      {"on", "1\r\n", "on", "protection_on"},
      {"encrypting", "+3", "on", "protection_on"},
      {"paused", "6", "on", "protection_on"},
      {"off", "2", "off", "protection_off"},
      {"decrypting", "4", "off", "protection_off"},
      {"suspended", " 7 ", "off", "encrypted_protection_off"},
      {"zero", "0", nullptr, nullptr},
      {"above seven", "8", nullptr, nullptr},
      {"empty", "", nullptr, nullptr},
      {"minus", "-1", nullptr, nullptr},
      {"over 32 bits", "4294967297", nullptr, nullptr},
      {"text", "On", nullptr, nullptr},
      {"nothing", std::nullopt, nullptr, nullptr},
  };
  for (const auto& c : property) {
    SCOPED_TRACE(c.name);
    auto got = bitlocker_from_property(c.output);
    ASSERT_EQ(got.has_value(), c.status != nullptr);
    if (got) expect_check(*got, c);
  }
  // manage-bde output is searched for the protection wording. When neither state is found, or
  // there is no output, the result is unknown with not_supported.
  const StatusCase manage_bde[] = {
      {"capitalised off", testing::read_fixture("inspect/fixtures/security/manage_bde_off.txt"), "off",
       "protection_off"},
      {"on", "    Protection Status:    Protection On\n", "on", "protection_on"},
      {"neither", "ERROR: An error occurred (code 0x80070005)", "unknown", "not_supported"},
      {"nothing", std::nullopt, "unknown", "not_supported"},
  };
  for (const auto& c : manage_bde) {
    SCOPED_TRACE(c.name);
    expect_check(bitlocker_from_manage_bde(c.output), c);
  }
}

// Parts around the bar are trimmed and the defender word matches without regard to case, so
// "false" reads as off. A count above 0 gives on with its profiles detail, 0 gives off with no
// detail, and a missing or non-numeric count gives unknown.
TEST(DefenderFirewall, OneQueryTwoChecks) {
  struct Case {
    const char* name;
    Out output;
    const char* defender;
    const char* firewall;
    const char* firewall_detail;
  };
  const Case cases[] = {
      {"both on", "True|3\r\n", "on", "on", "profiles=3"},
      {"both off", "False|0", "off", "off", ""},
      {"defender missing, firewall counted", "|1", "unknown", "on", "profiles=1"},
      {"bar alone prints no count", "|", "unknown", "unknown", ""},
      {"count not a number", "True|x", "on", "unknown", ""},
      {"no bar", "True", "on", "unknown", ""},
      {"nothing", std::nullopt, "unknown", "unknown", ""},
      {"blanks around the parts", "  false | 2 ", "off", "on", "profiles=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = defender_firewall_checks(c.output);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, "defender");
    expect_check(got[0], {c.name, {}, c.defender, ""});
    EXPECT_EQ(got[1].id, "firewall");
    expect_check(got[1], {c.name, {}, c.firewall, c.firewall_detail});
  }
}

// The BitLocker property "0" is unusable, so manage-bde runs with "-status C:". The enrolment
// reply is only blank lines, so mdm's detected with an empty detail comes from dsregcmd's address
// line. PowerShell is called three times, each with -NoProfile, -Command and one script.
TEST(SecurityChecksCommand, RunsEveryProgramAndWritesFiveChecks) {
  FakePrograms fakes;
  fakes.respond_file("dsregcmd", "/status", "inspect/fixtures/security/dsregcmd_domain.txt");
  fakes.respond("powershell", "Enrollments", "\r\n");
  fakes.respond("powershell", "BitLockerProtection", "0\r\n");
  fakes.respond_file("manage-bde", "C:", "inspect/fixtures/security/manage_bde_off.txt");
  fakes.respond("powershell", "Get-MpComputerStatus", "True|3\r\n");

  EXPECT_EQ(json::reply_text(security_checks()),
            R"([{"id":"entra_ad","status":"detected","detail":"azure=false;domain=true","source":"auto"},)"
            R"({"id":"mdm","status":"detected","detail":"","source":"auto"},)"
            R"({"id":"bitlocker","status":"off","detail":"protection_off","source":"auto"},)"
            R"({"id":"defender","status":"on","detail":"","source":"auto"},)"
            R"({"id":"firewall","status":"on","detail":"profiles=3","source":"auto"}])");

  auto ps = fakes.calls("powershell");
  ASSERT_EQ(ps.size(), 3u);
  for (const auto& args : ps) {
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "-NoProfile");
    EXPECT_EQ(args[1], "-Command");
  }
  EXPECT_EQ(fakes.calls("manage-bde"), (std::vector<std::vector<std::string>>{{"-status", "C:"}}));
  EXPECT_EQ(fakes.calls("dsregcmd"), (std::vector<std::vector<std::string>>{{"/status"}}));
}

// A usable property decides bitlocker, the third check, and manage-bde is never started.
TEST(SecurityChecksCommand, UsableShellPropertySkipsManageBde) {
  FakePrograms fakes;
  fakes.respond("powershell", "BitLockerProtection", "1\r\n");
  fakes.respond("manage-bde", "C:", "Protection Off");
  auto checks = run_security_checks();
  ASSERT_EQ(checks.size(), 5u);
  EXPECT_EQ(checks[2].status, "on");
  EXPECT_TRUE(fakes.calls("manage-bde").empty());
}

// A FakePrograms with no responses makes every program unavailable, so each check takes its
// no-output branch.
TEST(SecurityChecksCommand, WithoutThePrograms) {
  FakePrograms fakes;
  EXPECT_EQ(json::reply_text(security_checks()),
            R"([{"id":"entra_ad","status":"unknown","detail":"dsregcmd_unavailable","source":"auto"},)"
            R"({"id":"mdm","status":"unknown","detail":"enrollments_unavailable","source":"auto"},)"
            R"({"id":"bitlocker","status":"unknown","detail":"not_supported","source":"auto"},)"
            R"({"id":"defender","status":"unknown","detail":"","source":"auto"},)"
            R"({"id":"firewall","status":"unknown","detail":"","source":"auto"}])");
}

}  // namespace
}  // namespace tarnel::inspect
