#include "inspect/apps.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "platform/powershell_call.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

std::string reply_of(const std::optional<std::string>& output) {
  Json out = Json::array();
  for (const auto& app : installed_apps_from_output(output)) out.push_back(Json(app));
  return json::reply_text(out);
}

TEST(InstalledApps, ReadsEntriesByTheirRules) {
  struct Case {
    const char* what;
    std::optional<std::string> output;
    const char* reply;
  };
  const Case cases[] = {
      {"one program prints a single object",
       R"({"id":"K1","DisplayName":" Foo ","DisplayVersion":"1.0","Publisher":"Acme","EstimatedSize":2048,"InstallDate":"20240131"})",
       R"([{"id":"K1","name":"Foo","version":"1.0","publisher":"Acme","bytes":2097152,"last_used":null,)"
       R"("installed":"2024-01-31","store":false,"system":false}])"},
      {"names differing in case or outer space are one program",
       R"([{"id":"A","DisplayName":"Ärger Tool"},{"id":"B","DisplayName":"äRGER TOOL  "},{"id":"C","DisplayName":"İx"},{"id":"D","DisplayName":"i̇x"}])",
       R"([{"id":"A","name":"Ärger Tool","version":null,"publisher":null,"bytes":null,"last_used":null,"installed":null,"store":false,"system":false},)"
       R"({"id":"C","name":"İx","version":null,"publisher":null,"bytes":null,"last_used":null,"installed":null,"store":false,"system":false}])"},
      {"a name without id still claims the name",
       R"([{"DisplayName":"Bar"},{"id":"K","DisplayName":"bar"},{"id":"L","DisplayName":"  "},{"id":"M"}, 5, null])", "[]"},
      {"not JSON", "Get-ItemProperty : error", "[]"},
      {"no output", std::nullopt, "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reply_of(c.output), c.reply);
  }
}

TEST(InstalledApps, MembersFollowTheirOwnRules) {
  struct Case {
    const char* what;
    const char* members;
    const char* key;
    Json expected;
  };
  const Case cases[] = {
      {"runtime library", R"("Publisher":"Microsoft Corporation","DisplayName":"Visual C++ 2019")", "system", true},
      {"publisher that goes on", R"("Publisher":"Microsoft Corporation Ltd","DisplayName":"Visual C++ x")", "system", true},
      {"publisher in other case", R"("Publisher":"microsoft corporation","DisplayName":"Visual C++ x")", "system", false},
      {"name in lower case", R"("Publisher":"Microsoft Corporation","DisplayName":"visual c++ x")", "system", false},
      {"no publisher", R"("DisplayName":"Visual C++ x")", "system", false},
      {"negative size", R"("DisplayName":"x","EstimatedSize":-1)", "bytes", nullptr},
      {"fractional size", R"("DisplayName":"x","EstimatedSize":1.5)", "bytes", nullptr},
      {"size as text", R"("DisplayName":"x","EstimatedSize":"2048")", "bytes", nullptr},
      {"date with white space", R"("DisplayName":"x","InstallDate":" 20231105 ")", "installed", "2023-11-05"},
      {"seven characters", R"("DisplayName":"x","InstallDate":"2023110")", "installed", nullptr},
      {"already hyphenated", R"("DisplayName":"x","InstallDate":"2023-11-05")", "installed", nullptr},
      {"a cut inside a character", R"("DisplayName":"x","InstallDate":"202ü123")", "installed", nullptr},
      {"empty version", R"("DisplayName":"x","DisplayVersion":"  ")", "version", nullptr},
      {"version not text", R"("DisplayName":"x","DisplayVersion":3)", "version", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto apps = installed_apps_from_output(std::string(R"({"id":"K",)") + c.members + "}");
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(Json(apps[0])[c.key], c.expected);
  }
}

TEST(ListApps, RunsTheUninstallQueryEndToEnd) {
  testing::FakePrograms fakes;
  fakes.respond("powershell", "Uninstall", R"(  [{"id":"HKLM\\X","DisplayName":"Foo"}]  )");
  EXPECT_EQ(json::reply_text(list_apps()),
            R"([{"id":"HKLM\\X","name":"Foo","version":null,"publisher":null,"bytes":null,"last_used":null,)"
            R"("installed":null,"store":false,"system":false}])");
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"-NoProfile", "-ExecutionPolicy", "Bypass", "-Command", std::string(platform::kUtf8OutputLine) + kUninstallScript}));
  EXPECT_EQ(std::string(kUninstallScript).size(), 605u);
}

TEST(ListApps, WithoutPowerShellIsEmpty) {
  testing::FakePrograms fakes;
  EXPECT_EQ(json::reply_text(list_apps()), "[]");
}

}  // namespace
}  // namespace tarnel::inspect
