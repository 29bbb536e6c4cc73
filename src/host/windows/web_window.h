#pragma once
// The one window on Windows: a Win32 window holding the WebView2 view that
// shows the app's page. Every decision is the host core's; this class only
// translates WebView2's callbacks into its calls.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/app_context.h"
#include "host/window_backend.h"
#include "host/windows/com_handler.h"
#include "host/windows/webview2_loader.h"
#include "host_core/bridge_session.h"
#include "host_core/navigation.h"
#include "host_core/opener.h"

namespace tarnel::host::windows {

class WebViewWindow {
 public:
  WebViewWindow(const AppContext& context, const WindowConfig& config, std::vector<std::string> scripts);
  WebViewWindow(const WebViewWindow&) = delete;
  WebViewWindow& operator=(const WebViewWindow&) = delete;

  // Creates the window and starts building the web view in it; the page
  // loads once the view exists. Calls that pass the bridge go to `invoke`.
  Result<HWND> open(CreateEnvironment create, Invoke invoke);

  // Runs the message loop to its end: the loop's exit code, or why the web view could not be built.
  Result<int> run();

  const std::string& label() const { return config_.label; }
  void set_fullscreen(bool on);

  // The bridge's open_url, through the same one-per-action rule as the page's navigations.
  std::optional<std::string> open_url(const std::string& url) { return opener_.open_url(url); }

  // From any thread: `work` runs on the window's thread (dropped once the window is gone).
  void post(std::function<void()> work);

  // Hands an event to the listener the page named `channel`, if the app's page is still shown.
  void send_event(const std::string& channel, std::string json_text);

  // The page's answer to the restart call goes first; then the program is started again and this one ends.
  void restart_after_answer(std::wstring program, std::wstring command_line);

  // On the window's thread: an answer of the load it was asked in.
  void answer(std::uint64_t id, unsigned load, const std::string& envelope);
  unsigned load() const { return load_; }

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  HRESULT environment_ready(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT controller_ready(HRESULT result, ICoreWebView2Controller* controller);
  // The view's events (view_events.cpp).
  void subscribe();
  HRESULT serve(ICoreWebView2WebResourceRequestedEventArgs* args);
  HRESULT take_message(ICoreWebView2WebMessageReceivedEventArgs* args);
  HRESULT decide(ICoreWebView2NavigationStartingEventArgs* args, bool top);
  HRESULT refuse_window(ICoreWebView2NewWindowRequestedEventArgs* args);
  HRESULT decide(ICoreWebView2PermissionRequestedEventArgs* args);
  void renew_bridge();
  void fail(std::string why);
  bool shows_own_page() const;
  void fit_view();
  void restart_now();

  const AppContext& context_;
  WindowConfig config_;
  std::vector<std::string> scripts_;
  std::optional<BridgeSession> session_;
  OutsideOpener opener_;
  HWND hwnd_ = nullptr;
  std::atomic<HWND> post_target_{nullptr};  // read by other threads
  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> view_;
  std::wstring bridge_script_id_;
  unsigned load_ = 0;
  std::string fatal_;
  bool fullscreen_ = false;
  LONG_PTR windowed_style_ = 0;
  WINDOWPLACEMENT windowed_placement_{sizeof(WINDOWPLACEMENT)};
  std::optional<std::pair<std::wstring, std::wstring>> restart_;
};

static_assert(WebWindowBackend<WebViewWindow>);

}  // namespace tarnel::host::windows
