/*
 * Turns a start error's text into a message for a person. The error's prefix picks one of four
 * reasons. The reasons are in Vietnamese when the user interface language is Vietnamese and in
 * English otherwise. The download address goes in place of {url}, and the raw error follows as
 * details. announce_start_failure always logs the text on one line, and shows the box only when
 * neither automation nor the test variable turns dialogs off. show_start_failure supplies the
 * user's language and a MessageBoxW box.
 */
#include "host/windows/start_failure.h"

#include <cstdlib>

#include "core/log.h"
#include "host/windows/wide_text.h"

namespace tarnel::host::windows {
namespace {

// One text per StartFailure kind, plus the label put in front of the raw error.
struct Words {
  std::string_view no_runtime, loader, view, other, details;
};

const Words kEnglish{
    "Tarnel cannot open its window: the Microsoft Edge WebView2 Runtime is not installed on this computer.\n\n"
    "Download the WebView2 Runtime (the \"Evergreen\" one) from Microsoft at {url}, install it and start Tarnel "
    "again.",
    "Tarnel cannot open its window: the file WebView2Loader.dll beside tarnel.exe is missing or damaged.\n\n"
    "Install Tarnel again, or unpack its whole folder again, so that tarnel.exe and WebView2Loader.dll are side by "
    "side.",
    "Tarnel cannot open its window: the Microsoft Edge WebView2 Runtime did not start.\n\n"
    "Restart the computer and start Tarnel again. If that does not help, install the WebView2 Runtime again from "
    "{url}.",
    "Tarnel could not start.\n\nStart it again; if this keeps happening, restart the computer or install Tarnel again.",
    "Details: "};

const Words kVietnamese{
    "Tarnel không mở được cửa sổ: máy tính này chưa cài Microsoft Edge WebView2 Runtime.\n\n"
    "Hãy tải WebView2 Runtime (bản \"Evergreen\") của Microsoft tại {url}, cài đặt rồi mở lại Tarnel.",
    "Tarnel không mở được cửa sổ: tệp WebView2Loader.dll bên cạnh tarnel.exe bị thiếu hoặc bị hỏng.\n\n"
    "Hãy cài lại Tarnel, hoặc giải nén lại cả thư mục, để tarnel.exe và WebView2Loader.dll nằm cạnh nhau.",
    "Tarnel không mở được cửa sổ: Microsoft Edge WebView2 Runtime không khởi động được.\n\n"
    "Hãy khởi động lại máy tính rồi mở lại Tarnel. Nếu vẫn không được, hãy cài lại WebView2 Runtime từ {url}.",
    "Tarnel không khởi động được.\n\nHãy mở lại; nếu lỗi còn lặp lại, hãy khởi động lại máy tính hoặc cài lại Tarnel.",
    "Chi tiết: "};

std::string with_address(std::string_view words) {
  std::string out(words);
  // Only the first {url} is replaced, and 5 is the length of that placeholder. Texts without it,
  // such as the loader's, are left unchanged.
  if (auto at = out.find("{url}"); at != std::string::npos) out.replace(at, 5, kWebView2Download);
  return out;
}

// Newlines become spaces so the whole message fits on the single log line written below.
std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// Set by tests that start the real program without --automation.
bool dialogs_turned_off() {
  const char* off = std::getenv("TARNEL_TEST_NO_DIALOG");
  // Only exactly "1" turns dialogs off. "0", "true" or an empty value leave them on.
  return off && std::string_view(off) == "1";
}

}  // namespace

StartFailure start_failure_kind(std::string_view why) {
  if (why.starts_with("no WebView2 runtime")) return StartFailure::no_runtime;
  if (why.starts_with("WebView2Loader.dll")) return StartFailure::loader;
  // This test comes after the two prefixes, so any other error naming WebView2, e.g. "WebView2
  // controller failed", counts as a view failure rather than other.
  if (why.find("WebView2") != std::string_view::npos) return StartFailure::view;
  return StartFailure::other;
}

std::string start_failure_text(std::string_view why, LANGID language) {
  // PRIMARYLANGID drops the sublanguage, so any Vietnamese locale matches.
  const Words& words = PRIMARYLANGID(language) == LANG_VIETNAMESE ? kVietnamese : kEnglish;
  std::string_view reason = words.other;
  switch (start_failure_kind(why)) {
    case StartFailure::no_runtime: reason = words.no_runtime; break;
    case StartFailure::loader: reason = words.loader; break;
    case StartFailure::view: reason = words.view; break;
    case StartFailure::other: break;
  }
  // The raw text is always appended after the details label, even when the kind is other.
  return with_address(reason) + "\n\n" + std::string(words.details) + std::string(why);
}

void announce_start_failure(std::string_view why, const LaunchOptions& options, LANGID language, const ShowBox& show) {
  bool dialog = !options.automation && !dialogs_turned_off();
  std::string text = start_failure_text(why, language);
  // The log line is written whether or not a dialog follows. Its prefix records which of the two
  // happened.
  core::log_line((dialog ? "tarnel: start failure shown: " : "tarnel: start failure, no dialog: ") + one_line(text));
  if (dialog) show(L"Tarnel", wide(text));
}

}  // namespace tarnel::host::windows

namespace tarnel::host {

void show_start_failure(std::string_view why, const LaunchOptions& options) {
  windows::announce_start_failure(why, options, GetUserDefaultUILanguage(),
                                  [](const std::wstring& title, const std::wstring& text) {
                                    // MB_SETFOREGROUND brings the box to the front, since no
                                    // window of the program may be showing yet.
                                    MessageBoxW(nullptr, text.c_str(), title.c_str(),
                                                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
                                  });
}

}  // namespace tarnel::host
