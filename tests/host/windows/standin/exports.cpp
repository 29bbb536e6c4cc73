// What tarnel.exe looks up in WebView2Loader.dll.
#include <windows.h>

#include "com_object.h"
#include "page_log.h"
#include "relay_wire.h"
#include "scenario.h"
#include "web_view.h"

using namespace standin;

// Logs whether an earlier program of this run already wrote the log, connects to the driver when a
// relay port is set, and builds an environment holding this program's part of the scenario. The
// completion handler is posted to the window's thread, so this call returns S_OK before the
// handler runs.
STDAPI CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR user_data, ICoreWebView2EnvironmentOptions*,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
  if (!done) return E_POINTER;
  bool again = log_started_before();
  log_line(std::string("instance ") + (again ? "again" : "first") + " pid=" + std::to_string(GetCurrentProcessId()) +
           " data=" + utf8(user_data));
  std::shared_ptr<RelayWire> relay;
  if (auto port = RelayWire::port_from_environment()) {
    // No driver, no page: the window says it could not build its view.
    relay = RelayWire::connect(*port);
    // A port that is set but cannot be reached fails the call; the code does not fall back to the
    // scripted page.
    if (!relay) return HRESULT_FROM_WIN32(ERROR_CONNECTION_REFUSED);
  }
  auto environment = make<Environment>(read_scenario(again), relay);
  ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> handler = done;
  post([environment, handler] { handler->Invoke(S_OK, environment.Get()); });
  return S_OK;
}

// Hands back a fixed version text from co_text; a null result from it is reported as
// E_OUTOFMEMORY.
STDAPI GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* version) {
  if (!version) return E_POINTER;
  *version = co_text(L"0.0.0.0 stand-in");
  return *version ? S_OK : E_OUTOFMEMORY;
}
