// What a person is told when tarnel.exe cannot open its window, and when a
// box is asked for: never under automation or the tests' setting.
#include "host/windows/start_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/windows/wide_text.h"
#include "support/scoped_env.h"

namespace tarnel::host::windows {
namespace {

// Languages the cases pass to start_failure_text; the German case expects the English "Tarnel
// could not start.", so a language with no texts of its own falls back to English.
const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kVietnamese = MAKELANGID(LANG_VIETNAMESE, SUBLANG_DEFAULT);

// The loader's and the window's own texts, as the start passes them on.
struct Case {
  // The reason as the start reports it; it is the input to both start_failure_kind and
  // start_failure_text.
  const char* why;
  LANGID language;
  StartFailure kind;
  // Substrings that must each appear somewhere in the produced text, in any order; the text is
  // never compared whole.
  std::vector<std::string> says;
};

// The download link is expected in both the English and the Vietnamese no_runtime texts, so it
// does not change with the language; loader reasons must keep their "(error 126)" code, and
// "Details:" quotes the start of the reason.
const Case kCases[] = {
    {"no WebView2 runtime is installed (0x80070002); install the Microsoft Edge WebView2 Runtime", kEnglish,
     StartFailure::no_runtime,
     {"WebView2 Runtime is not installed", std::string(kWebView2Download), "Details: no WebView2 runtime"}},
    {"no WebView2 runtime is installed (0x80070002)", kVietnamese, StartFailure::no_runtime,
     {"chưa cài Microsoft Edge WebView2 Runtime", std::string(kWebView2Download), "Chi tiết: no WebView2"}},
    {"WebView2Loader.dll could not be loaded from Z:\\t\\ (error 126)", kEnglish, StartFailure::loader,
     {"WebView2Loader.dll beside tarnel.exe is missing or damaged", "(error 126)"}},
    {"WebView2Loader.dll lacks the functions the window needs", kVietnamese, StartFailure::loader,
     {"bị thiếu hoặc bị hỏng"}},
    {"the WebView2 environment could not be created (0x80004005)", kEnglish, StartFailure::view,
     {"WebView2 Runtime did not start", std::string(kWebView2Download)}},
    {"the generated application context failed during its creation", kEnglish, StartFailure::other,
     {"Tarnel could not start.", "Details: the generated application context"}},
    {"unable to create thread with 8MiB stack: no memory", MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT),
     StartFailure::other, {"Tarnel could not start."}},
};

TEST(StartFailure, SaysTheReasonInTheUsersLanguage) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    // The kind is checked on its own, so a wrong classification fails even when the expected parts
    // happen to appear in the text.
    EXPECT_EQ(start_failure_kind(c.why), c.kind);
    std::string text = start_failure_text(c.why, c.language);
    // On a miss, the message shows both the missing part and the whole text.
    for (const auto& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part << "\nin: " << text;
  }
}

// Records what the dialog callback received; boxes separates "never asked" (0) from "asked once"
// (1).
struct Shown {
  int boxes = 0;
  std::wstring title, text;
};

// The text announced for a missing runtime, and what reached the log.
std::string announce(const LaunchOptions& options, Shown& shown) {
  ::testing::internal::CaptureStderr();
  // The lambda stands in for the message box, so nothing is shown and the test can count and
  // inspect each request; standard error is captured around the call because the announcement also
  // writes its log line there.
  announce_start_failure("no WebView2 runtime is installed (0x80070002)", options, kEnglish,
                         [&](const std::wstring& title, const std::wstring& text) {
                           ++shown.boxes;
                           shown.title = title;
                           shown.text = text;
                         });
  return ::testing::internal::GetCapturedStderr();
}

TEST(StartFailure, AsksForTheBoxWhenAPersonStartedIt) {
  // nullptr, against "1" in the next test, together with default LaunchOptions (no automation), is
  // the one case where a box is expected.
  testing::ScopedEnv on("TARNEL_TEST_NO_DIALOG", nullptr);
  Shown shown;
  std::string log = announce(LaunchOptions{}, shown);
  ASSERT_EQ(shown.boxes, 1);
  EXPECT_EQ(shown.title, L"Tarnel");
  // The box carries the same text start_failure_text gives, converted from wide to UTF-8 for the
  // comparison.
  EXPECT_EQ(utf8(shown.text), start_failure_text("no WebView2 runtime is installed (0x80070002)", kEnglish));
  // A log line starting "shown" is written even when the box is asked for.
  EXPECT_NE(log.find("tarnel: start failure shown: Tarnel cannot open its window"), std::string::npos) << log;
}

TEST(StartFailure, OnlyLogsUnderAutomationOrTheTestsSetting) {
  LaunchOptions automation;
  automation.automation = true;
  struct Run {
    const char* setting;
    LaunchOptions options;
  } runs[] = {{nullptr, automation}, {"1", LaunchOptions{}}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.setting ? "TARNEL_TEST_NO_DIALOG=1" : "--automation");
    testing::ScopedEnv setting("TARNEL_TEST_NO_DIALOG", run.setting);
    Shown shown;
    std::string log = announce(run.options, shown);
    EXPECT_EQ(shown.boxes, 0);
    EXPECT_NE(log.find("tarnel: start failure, no dialog: Tarnel cannot open its window: the Microsoft Edge WebView2 "
                       "Runtime is not installed"),
              std::string::npos)
        << log;
    // The first newline must be the last byte, so the log is exactly one line: for "a\nb\n" the
    // first newline is at 1, not 3.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
  }
}

}  // namespace
}  // namespace tarnel::host::windows
