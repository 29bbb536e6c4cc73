#include "inspect/crashes.h"

#include <gtest/gtest.h>

#include "inspect/expect_members.h"
#include "json/reply_text.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using testing::FakePrograms;

TEST(CrashOutput, DefaultsOrdersAndCaps) {
  struct Case {
    const char* name;
    const char* output;
    const char* want;
  };
  const Case cases[] = {
      {"nothing in 90 days",
       R"({"ok":true,"since_ms":1750000000000,"system":0,"power":0,"hw":0,"app":0,"recent":[],"top_apps":[]})",
       R"({"days":90,"ok":true,"since_ms":1750000000000,"system":0,"power":0,"hw":0,"app":0,"recent":[],"top_apps":[]})"},
      {"mistyped members take defaults", R"({"ok":"true","since_ms":-5,"system":-1,"power":"2","hw":1.5,"app":null})",
       R"({"ok":false,"since_ms":null,"system":0,"power":0,"hw":0,"app":0})"},
      {"a failed power-loss or hardware-error query is not read", R"({"ok":true,"system":2,"power":null,"hw":null})",
       R"({"ok":true,"system":2,"power":null,"hw":null})"},
      {"not an object", "[]", R"({"days":90,"ok":false,"power":0,"hw":0,"recent":[]})"},
      {"counter keeps its low 32 bits", R"({"system":4294967301})", R"({"system":5})"},
      {"one event as an object", R"({"recent":{"kind":"hw","at_ms":5,"detail":"19"}})",
       R"({"recent":[{"kind":"hw","at_ms":5,"detail":"19"}]})"},
      {"recent null", R"({"recent":null})", R"({"recent":[]})"},
      {"missing times sort last, ties keep order",
       R"({"recent":[{"kind":"crash","at_ms":-1,"detail":""},{"kind":"crash","at_ms":7},{"kind":"power","at_ms":9},{"kind":"hw","at_ms":7,"detail":"17"}]})",
       R"({"recent":[{"kind":"power","at_ms":9,"detail":null},{"kind":"crash","at_ms":7,"detail":null},{"kind":"hw","at_ms":7,"detail":"17"},{"kind":"crash","at_ms":0,"detail":null}]})"},
      {"items that are not objects still count", R"({"recent":[3],"top_apps":["x",{"name":"a.exe","count":2}]})",
       R"({"recent":[{"kind":"","at_ms":0,"detail":null}],"top_apps":[{"name":"","count":0},{"name":"a.exe","count":2}]})"},
      {"marks and blanks before the object", "\r\n\xEF\xBB\xBF\xEF\xBB\xBF {\"ok\":true}", R"({"ok":true})"},
      {"not JSON is the failure record", "Get-WinEvent : The RPC server is unavailable",
       R"({"days":90,"ok":false,"since_ms":null,"system":0,"power":null,"hw":null,"app":0,"recent":[],"top_apps":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_members(Json(read_crash_output(c.output)), c.want);
  }
}

TEST(SystemCrashesCommand, RunsTheScanAndWritesNewestFirst) {
  FakePrograms fakes;
  fakes.respond_file("powershell", "Get-WinEvent", "inspect/fixtures/crashes/three_crashes.json");
  EXPECT_EQ(json::reply_text(system_crashes()),
            R"({"days":90,"ok":true,"since_ms":1755000000000,"system":3,"power":2,"hw":1,"app":7,"recent":[)"
            R"({"kind":"crash","at_ms":1760000000000,"detail":"0x0000009f"},)"
            R"({"kind":"power","at_ms":1759000000000,"detail":null},)"
            R"({"kind":"crash","at_ms":1758000000000,"detail":null},)"
            R"({"kind":"hw","at_ms":1758000000000,"detail":"18"},)"
            R"({"kind":"power","at_ms":1757000000000,"detail":null},)"
            R"({"kind":"crash","at_ms":1756000000000,"detail":"0x00000133"}],)"
            R"("top_apps":[{"name":"chrome.exe","count":4},{"name":"explorer.exe","count":3}]})");
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].size(), 5u);
}

TEST(SystemCrashesCommand, WithoutPowershell) {
  FakePrograms fakes;
  EXPECT_EQ(
      json::reply_text(system_crashes()),
      R"({"days":90,"ok":false,"since_ms":null,"system":0,"power":null,"hw":null,"app":0,"recent":[],"top_apps":[]})");
  EXPECT_EQ(
      json::reply_text(system_crashes_fallback()),
      R"({"days":0,"ok":false,"since_ms":null,"system":0,"power":null,"hw":null,"app":0,"recent":[],"top_apps":[]})");
}

}  // namespace
}  // namespace tarnel::inspect
