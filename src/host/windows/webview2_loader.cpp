/*
 * Finds the WebView2 loader DLL beside the running executable and loads it by full path. It
 * returns the loader's environment-creating function only after the loader reports an installed
 * runtime. own_folder supplies the folder, and function_of turns exported symbols into typed
 * pointers. Each failure along the way becomes an Error value carrying its reason, and
 * hresult_text formats codes for those messages.
 */
#include "host/windows/webview2_loader.h"

#include <cstdio>
#include <string>

#include "host/windows/wide_text.h"

namespace tarnel::host::windows {
namespace {

using RuntimeVersion = HRESULT(STDAPICALLTYPE*)(PCWSTR browser_folder, LPWSTR* version);

std::wstring own_folder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    // When the path does not fit, GetModuleFileNameW truncates it and returns the buffer size, so
    // the buffer doubles and the call is retried; e.g. a 300-character path fails at 260 and fits
    // at 520.
    DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The trailing separator is kept so a file name can be appended directly; a path with no
  // separator yields an empty result, which load_webview2 treats as failure.
  auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

template <class Fn>
Fn function_of(HMODULE module, const char* name) {
  // A missing export gives a null Fn, which load_webview2 checks before any call.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::string hresult_text(HRESULT hr) {
  char text[16];
  // %08lx pads to eight hex digits, so every HRESULT fits in the 16-byte buffer, e.g.
  // "0x80070002".
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(hr));
  return text;
}

Result<CreateEnvironment> load_webview2() {
  std::wstring folder = own_folder();
  if (folder.empty()) return Error{"the program's own folder could not be found"};
  // By full path only: a loader elsewhere on the search path is never taken.
  HMODULE loader = LoadLibraryExW((folder + L"WebView2Loader.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!loader) return Error{"WebView2Loader.dll could not be loaded from " + utf8(folder) + " (error " +
                            std::to_string(GetLastError()) + ")"};
  auto version = function_of<RuntimeVersion>(loader, "GetAvailableCoreWebView2BrowserVersionString");
  auto create = function_of<CreateEnvironment>(loader, "CreateCoreWebView2EnvironmentWithOptions");
  if (!version || !create) return Error{"WebView2Loader.dll lacks the functions the window needs"};
  LPWSTR found = nullptr;
  // The module is never freed here, so the returned create pointer stays callable. take_co_text
  // frees the version text whether or not the query failed.
  HRESULT hr = version(nullptr, &found);
  std::string installed = take_co_text(found);
  // A failing HRESULT and an empty version string both count as no runtime.
  if (FAILED(hr) || installed.empty())
    return Error{"no WebView2 runtime is installed (" + hresult_text(hr) +
                 "); install the Microsoft Edge WebView2 Runtime"};
  return create;
}

}  // namespace tarnel::host::windows
