#pragma once
// A windowed program has no console: why it could not open its window is
// shown in a message box, in Vietnamese or English by the user's language,
// and logged. Under --automation or a test's setting only the log has it,
// so no test can hang on a box nobody closes.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "host/window_backend.h"

namespace tarnel::host::windows {

enum class StartFailure { no_runtime, loader, view, other };

// Which failure a start error's text tells of.
StartFailure start_failure_kind(std::string_view why);

// The reason in plain words, with `why` as its details.
std::string start_failure_text(std::string_view why, LANGID language);

// Where the box is shown: MessageBoxW, or a test's stand-in.
using ShowBox = std::function<void(const std::wstring& title, const std::wstring& text)>;

// Logs the text a person is shown and shows it, unless under automation or
// TARNEL_TEST_NO_DIALOG=1.
void announce_start_failure(std::string_view why, const LaunchOptions& options, LANGID language, const ShowBox& show);

// Where Microsoft offers the WebView2 Runtime for download.
inline constexpr std::string_view kWebView2Download = "https://developer.microsoft.com/microsoft-edge/webview2/";

}  // namespace tarnel::host::windows
