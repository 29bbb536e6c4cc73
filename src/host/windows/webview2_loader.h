#pragma once
// WebView2Loader.dll, shipped beside tarnel.exe: its static form is built for
// MSVC's runtime and does not link with mingw. Loaded by full path at run
// time, so a missing loader or runtime is an error value, never a failed start.
#include <windows.h>

#include "WebView2.h"
#include "core/result.h"

namespace tarnel::host::windows {

using CreateEnvironment = HRESULT(STDAPICALLTYPE*)(PCWSTR browser_folder, PCWSTR user_data_folder,
                                                   ICoreWebView2EnvironmentOptions* options,
                                                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done);

// The environment's constructor, once the loader is loaded and a WebView2
// runtime is installed; else why not.
Result<CreateEnvironment> load_webview2();

// "0x80070002" for an HRESULT.
std::string hresult_text(HRESULT hr);

}  // namespace tarnel::host::windows
