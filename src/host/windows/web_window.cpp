/*
 * Builds and runs the window in stages. open registers the class, creates and shows the Win32
 * window and asks for a WebView2 environment. environment_ready then asks for a controller.
 * controller_ready fits the view, subscribes to its events, adds the app's scripts and the bridge
 * script, and navigates to the page only once that script is in place. Failures in the
 * asynchronous stages go through fail, which keeps the first reason and destroys the window, so
 * run's loop ends and returns that reason. Work from other threads arrives through post as
 * kRunPosted messages, and answers are matched against load_ so that one meant for an earlier
 * document is dropped.
 */
#include "host/windows/web_window.h"

#include <string>

#include "core/log.h"
#include "host/windows/dpi.h"
#include "host/windows/wide_text.h"
#include "host_core/page_origin.h"
#include "platform/desktop.h"
#include "platform/process.h"

namespace tarnel::host::windows {
namespace {

// A message in the WM_APP range, whose LPARAM carries a heap std::function owned by the message.
constexpr UINT kRunPosted = WM_APP + 1;
constexpr const wchar_t* kWindowClass = L"TarnelWindow";
constexpr int kProgramIcon = 32512;

// Logical pixels at 96 DPI become physical ones. For example, 800 at 144 DPI gives MulDiv(800,
// 144, 96) = 1200, rounded rather than truncated.
int scaled(int logical, UINT dpi) { return MulDiv(logical, int(dpi), USER_DEFAULT_SCREEN_DPI); }

// The outer size that gives the inner size asked for, at `dpi`.
SIZE outer_size(int width, int height, DWORD style, UINT dpi) {
  // Starts from the scaled client rectangle. adjust_window_rect then grows it by the frame and
  // caption for that DPI, with no menu.
  RECT r{0, 0, scaled(width, dpi), scaled(height, dpi)};
  adjust_window_rect(r, style, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

WebViewWindow::WebViewWindow(const AppContext& context, const WindowConfig& config, std::vector<std::string> scripts)
    : context_(context),
      config_(config),
      scripts_(std::move(scripts)),
      opener_(context.open_url_scopes, page_source(), platform::open_with_desktop) {}

Result<HWND> WebViewWindow::open(CreateEnvironment create, Invoke invoke) {
  // The session is built before the window exists, because every later handler uses it. Its
  // callback reports to the opener through user_acted.
  session_.emplace(std::move(invoke), page_source(), BridgeTransport::webview2_messages,
                   [this] { opener_.user_acted(); });
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon));
  type.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&type)) return Error{"the window class could not be registered (error " +
                                             std::to_string(GetLastError()) + ")"};
  DWORD style = WS_OVERLAPPEDWINDOW;
  // A window that cannot be resized loses its sizing border and its maximize button.
  if (!config_.resizable) style &= ~DWORD(WS_THICKFRAME | WS_MAXIMIZEBOX);
  // Sized at the system DPI, because the window has no DPI of its own before it exists.
  SIZE size = outer_size(config_.width, config_.height, style, system_dpi());
  // Passing this as the creation parameter lets procedure bind the object to the window at
  // WM_NCCREATE.
  hwnd_ = CreateWindowExW(0, kWindowClass, wide(config_.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                          size.cy, nullptr, nullptr, instance, this);
  if (!hwnd_) return Error{"the window could not be created (error " + std::to_string(GetLastError()) + ")"};
  // Set only after creation succeeds, so until then post deletes work without running it.
  post_target_ = hwnd_;
  ShowWindow(hwnd_, SW_SHOWDEFAULT);

  // Local storage is kept per user, so it survives a restart and an update.
  std::wstring data;
  // An unset or empty LOCALAPPDATA leaves data empty, and null is passed instead, leaving the
  // folder to WebView2.
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local)
    data = std::wstring(local) + L"\\" + wide(context_.identifier);
  auto done = EnvironmentDone::make([this](HRESULT hr, ICoreWebView2Environment* e) { return environment_ready(hr, e); });
  // Only the start of the request can fail here. A later failure reaches environment_ready
  // instead.
  HRESULT hr = create(nullptr, data.empty() ? nullptr : data.c_str(), nullptr, done.Get());
  if (FAILED(hr)) return Error{"the WebView2 environment could not be created (" + hresult_text(hr) + ")"};
  return hwnd_;
}

Result<int> WebViewWindow::run() {
  MSG message;
  int code = 0;
  while (true) {
    // GetMessageW gives 0 on WM_QUIT, whose wParam is PostQuitMessage's code, and -1 on error.
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      code = int(message.wParam);
      break;
    }
    if (got == -1) return Error{"the window's message loop failed (error " + std::to_string(GetLastError()) + ")"};
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // A fatal reason takes precedence over the exit code, since fail's DestroyWindow also ends the
  // loop through an ordinary quit.
  if (!fatal_.empty()) return Error{fatal_};
  return code;
}

void WebViewWindow::fail(std::string why) {
  // The first reason wins. Once WM_DESTROY has cleared hwnd_, a later call only records nothing
  // and destroys nothing.
  if (fatal_.empty()) fatal_ = std::move(why);
  if (hwnd_) DestroyWindow(hwnd_);
}

HRESULT WebViewWindow::environment_ready(HRESULT result, ICoreWebView2Environment* environment) {
  if (FAILED(result) || !environment) {
    fail("the WebView2 environment could not be created (" + hresult_text(result) + ")");
    return S_OK;
  }
  environment_ = environment;
  auto done = ControllerDone::make([this](HRESULT hr, ICoreWebView2Controller* c) { return controller_ready(hr, c); });
  HRESULT hr = environment_->CreateCoreWebView2Controller(hwnd_, done.Get());
  if (FAILED(hr)) fail("the WebView2 view could not be created (" + hresult_text(hr) + ")");
  return S_OK;
}

HRESULT WebViewWindow::controller_ready(HRESULT result, ICoreWebView2Controller* controller) {
  if (FAILED(result) || !controller) {
    fail("the WebView2 view could not be created (" + hresult_text(result) + ")");
    return S_OK;
  }
  controller_ = controller;
  if (FAILED(controller_->get_CoreWebView2(&view_)) || !view_) {
    fail("the WebView2 view could not be reached");
    return S_OK;
  }
  fit_view();
  subscribe();
  for (const auto& script : scripts_) view_->AddScriptToExecuteOnDocumentCreated(wide(script).c_str(), nullptr);
  // The page loads only once its bridge script is in place.
  std::string script = session_->renew();
  // load_ counts documents. It rises with each new key, so answers from an earlier load can be
  // told apart.
  ++load_;
  // Without its bridge the page would show its sample answers as if they were this computer's.
  auto added = ScriptAdded::make([this](HRESULT hr, LPCWSTR id) {
    if (FAILED(hr) || !id) {
      fail("the bridge script could not be added (" + hresult_text(hr) + ")");
      return S_OK;
    }
    // The id is kept so renew_bridge can remove this script when the next key replaces it.
    bridge_script_id_ = id;
    view_->Navigate(wide(page_address(page_source(), config_.url)).c_str());
    return S_OK;
  });
  view_->AddScriptToExecuteOnDocumentCreated(wide(script).c_str(), added.Get());
  return S_OK;
}

// A new key for the next top-level document. The script for it is in place
// asynchronously; until the new key is used the one before still answers.
void WebViewWindow::renew_bridge() {
  std::string script = session_->renew();
  // Each renewal takes the next load number. If an older renewal's callback comes after a newer
  // one began, for example renewal 3 arriving after 4 started, the two numbers differ and 3's
  // script is removed instead of replacing the current one.
  unsigned load = ++load_;
  auto added = ScriptAdded::make([this, load](HRESULT hr, LPCWSTR id) {
    // A failed add leaves the previous script in place.
    if (FAILED(hr) || !id) return S_OK;
    if (load != load_) {
      view_->RemoveScriptToExecuteOnDocumentCreated(id);
      return S_OK;
    }
    if (!bridge_script_id_.empty()) view_->RemoveScriptToExecuteOnDocumentCreated(bridge_script_id_.c_str());
    bridge_script_id_ = id;
    return S_OK;
  });
  view_->AddScriptToExecuteOnDocumentCreated(wide(script).c_str(), added.Get());
}

void WebViewWindow::answer(std::uint64_t id, unsigned load, const std::string& envelope) {
  // The answer is dropped when the view is gone, when a new load has started since the call, or
  // when another page is shown.
  if (view_ && load == load_ && shows_own_page()) view_->PostWebMessageAsJson(wide(posted_answer(id, envelope)).c_str());
  // The restart waits for an answer, so the page hears back from its restart call before this
  // window closes.
  if (restart_) restart_now();
}

void WebViewWindow::send_event(const std::string& channel, std::string json_text) {
  post([this, message = posted_event(channel, json_text)] {
    if (view_ && shows_own_page()) view_->PostWebMessageAsJson(wide(message).c_str());
  });
}

void WebViewWindow::post(std::function<void()> work) {
  // Ownership of job passes with the message, and handle's unique_ptr deletes it. With no window,
  // or if the post fails, it is deleted here and the work never runs.
  auto* job = new std::function<void()>(std::move(work));
  HWND target = post_target_.load();
  if (!target || !PostMessageW(target, kRunPosted, 0, reinterpret_cast<LPARAM>(job))) delete job;
}

void WebViewWindow::restart_after_answer(std::wstring program, std::wstring command_line) {
  restart_.emplace(std::move(program), std::move(command_line));
}

void WebViewWindow::restart_now() {
  // Clearing restart_ first means a second answer cannot start the program twice.
  auto [program, command_line] = *std::exchange(restart_, std::nullopt);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // The new program knows nothing of the old one's children.
  platform::end_children(platform::AfterEnd::allow_new);
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    // On failure the window stays open and the restart is dropped.
    core::log_line("unable to restart " + utf8(program) + ": error " + std::to_string(GetLastError()));
    return;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  // Ends this program through WM_DESTROY and its quit message.
  DestroyWindow(hwnd_);
}

void WebViewWindow::fit_view() {
  // WM_SIZE arrives before the controller exists, and then there is nothing to fit.
  if (!controller_) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  controller_->put_Bounds(client);
}

// The window's own style switch: no frame, the whole monitor; back to the
// frame and place it had.
void WebViewWindow::set_fullscreen(bool on) {
  // A request for the current state does nothing.
  if (on == fullscreen_ || !hwnd_) return;
  if (on) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    windowed_style_ = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    // If the placement or the monitor cannot be read, nothing changes and fullscreen_ stays false.
    if (!GetWindowPlacement(hwnd_, &windowed_placement_) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
      return;
    // Removing WS_OVERLAPPEDWINDOW drops the caption, border and buttons. SWP_FRAMECHANGED makes
    // Windows recompute the frame.
    SetWindowLongPtrW(hwnd_, GWL_STYLE, windowed_style_ & ~LONG_PTR(WS_OVERLAPPEDWINDOW));
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, windowed_style_);
    // Restores the saved position, size and maximised state.
    SetWindowPlacement(hwnd_, &windowed_placement_);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  fullscreen_ = on;
}

LRESULT CALLBACK WebViewWindow::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    // WM_NCCREATE carries the creation parameter. Storing the pointer in GWLP_USERDATA lets every
    // later message find the object, while earlier ones, such as the first WM_GETMINMAXINFO, go to
    // DefWindowProcW.
    auto* self = static_cast<WebViewWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<WebViewWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, w, l);
  // 0 is the result given to guarded as the fallback for a failing handle.
  return guarded("window", [&] { return self->handle(hwnd, message, w, l); }, [&] { return LRESULT(0); });
}

LRESULT WebViewWindow::handle(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case kRunPosted: {
      // Takes back the ownership handed over by post, so the job is freed even if it throws.
      std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(l));
      (*job)();
      return 0;
    }
    case WM_SIZE:
      fit_view();
      return 0;
    case WM_DPICHANGED: {
      // lParam holds the rectangle Windows suggests for the new DPI. Using it keeps the window's
      // size in step with the new scale.
      const RECT* r = reinterpret_cast<const RECT*>(l);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The minimum is computed each time at the window's current DPI and style, so it stays right
      // after a monitor or fullscreen change.
      SIZE least = outer_size(config_.min_width, config_.min_height, DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
                              window_dpi(hwnd_));
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_DESTROY:
      // Closes the view and drops the COM pointers while the window still exists. Clearing
      // post_target_ makes later posts from other threads be deleted without running.
      if (controller_) controller_->Close();
      view_.Reset();
      controller_.Reset();
      post_target_ = nullptr;
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, w, l);
  }
}

}  // namespace tarnel::host::windows
