#pragma once
// Windows PowerShell for the tests: a "powershell" first on PATH that runs
// each script, exactly as the program passes it, under PowerShell 7 with
// stand-ins for Windows' cmdlets answering from a scenario (standins/).
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/fake_programs.h"
#include "support/scoped_env.h"

namespace tarnel::testing {

inline const std::filesystem::path kPwsh = pwsh_program();
inline const std::filesystem::path kStandins = tests_dir() / "powershell" / "standins";

struct Scene {
  const char* scenario = "laptop";
  const char* edition = "5.1";  // or "7"
  bool byte_order_mark = false;
  const char* culture = nullptr;  // a system culture such as "th-TH"; none: the machine's own
};

// The locale through which .NET on Linux takes its culture: "th-TH" gives "th_TH.UTF-8".
inline std::string locale_of(const char* culture) {
  std::string name = culture;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + ".UTF-8";
}

class WindowsPowershell {
 public:
  explicit WindowsPowershell(const Scene& scene)
      : pwsh_("TARNEL_PWSH", kPwsh),
        standins_("TARNEL_STANDINS", kStandins),
        scenario_("TARNEL_SCENARIO", scene.scenario),
        edition_("TARNEL_PS_EDITION", scene.edition),
        bom_("TARNEL_PS_BOM", scene.byte_order_mark ? "1" : nullptr),
        log_("TARNEL_PS_LOG", fakes_.dir() / "powershell.log") {
    if (scene.culture) culture_.emplace("LC_ALL", locale_of(scene.culture).c_str());
    fakes_.script("powershell", read_file(kStandins / "powershell"));
  }

  FakePrograms& fakes() { return fakes_; }
  // What PowerShell wrote on its error stream, for a failure's message.
  std::string errors() const { return read_file(fakes_.dir() / "powershell.log"); }

 private:
  FakePrograms fakes_;
  ScopedEnv pwsh_, standins_, scenario_, edition_, bom_, log_;
  std::optional<ScopedEnv> culture_;
};

// Fails the test when the set-up has not installed PowerShell 7.
inline bool have_pwsh() {
  if (std::filesystem::exists(kPwsh)) return true;
  ADD_FAILURE() << kPwsh << " is missing: scripts/deps.sh installs it";
  return false;
}

}  // namespace tarnel::testing
