#include "host/windows/web_window.h"

#include <shlwapi.h>

#include <cstdio>
#include <cwchar>

#include "host/windows/wide_text.h"
#include "host_core/app_address.h"
#include "host_core/asset_response.h"
#include "host_core/navigation.h"
#include "host_core/page_origin.h"
#include "host_core/permission_policy.h"
#include "platform/desktop.h"
#include "platform/process.h"

namespace tarnel::host::windows {
namespace {

constexpr UINT kRunPosted = WM_APP + 1;
constexpr const wchar_t* kWindowClass = L"TarnelWindow";
constexpr int kProgramIcon = 32512;

int scaled(int logical, UINT dpi) { return MulDiv(logical, int(dpi), USER_DEFAULT_SCREEN_DPI); }

// The outer size that gives the inner size asked for, at `dpi`.
SIZE outer_size(int width, int height, DWORD style, UINT dpi) {
  RECT r{0, 0, scaled(width, dpi), scaled(height, dpi)};
  AdjustWindowRectExForDpi(&r, style, FALSE, 0, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

PermissionKind kind_of(COREWEBVIEW2_PERMISSION_KIND kind) {
  switch (kind) {
    case COREWEBVIEW2_PERMISSION_KIND_MICROPHONE:
    case COREWEBVIEW2_PERMISSION_KIND_CAMERA: return PermissionKind::camera_or_microphone;
    case COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ: return PermissionKind::clipboard_read;
    default: return PermissionKind::other;
  }
}

const wchar_t* reason(int status) {
  switch (status) {
    case 200: return L"OK";
    case 404: return L"Not Found";
    default: return L"Internal Server Error";
  }
}

// A call's answer, posted to the window's thread whichever thread gives it.
class PostedReply final : public core::Reply {
 public:
  PostedReply(WebViewWindow& window, std::uint64_t id) : window_(window), id_(id), load_(window.load()) {}

 protected:
  void deliver(bool ok, std::string text) override {
    window_.post([w = &window_, id = id_, load = load_, envelope = reply_envelope(ok, text)] {
      w->answer(id, load, envelope);
    });
  }

 private:
  WebViewWindow& window_;
  std::uint64_t id_;
  unsigned load_;
};

std::string uri_of(ICoreWebView2* view) {
  LPWSTR uri = nullptr;
  if (!view || FAILED(view->get_Source(&uri))) return {};
  return take_co_text(uri);
}

}  // namespace

WebViewWindow::WebViewWindow(const AppContext& context, const WindowConfig& config, std::vector<std::string> scripts)
    : context_(context), config_(config), scripts_(std::move(scripts)) {}

Result<HWND> WebViewWindow::open(CreateEnvironment create, app::CommandTable& table) {
  table_ = &table;
  session_.emplace(table, page_source(), BridgeTransport::webview2_messages);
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
  if (!config_.resizable) style &= ~DWORD(WS_THICKFRAME | WS_MAXIMIZEBOX);
  SIZE size = outer_size(config_.width, config_.height, style, GetDpiForSystem());
  hwnd_ = CreateWindowExW(0, kWindowClass, wide(config_.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                          size.cy, nullptr, nullptr, instance, this);
  if (!hwnd_) return Error{"the window could not be created (error " + std::to_string(GetLastError()) + ")"};
  post_target_ = hwnd_;
  ShowWindow(hwnd_, SW_SHOWDEFAULT);

  // Local storage is kept per user, so it survives a restart and an update.
  std::wstring data;
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local)
    data = std::wstring(local) + L"\\" + wide(context_.identifier);
  auto done = EnvironmentDone::make([this](HRESULT hr, ICoreWebView2Environment* e) { return environment_ready(hr, e); });
  HRESULT hr = create(nullptr, data.empty() ? nullptr : data.c_str(), nullptr, done.Get());
  if (FAILED(hr)) return Error{"the WebView2 environment could not be created (" + hresult_text(hr) + ")"};
  return hwnd_;
}

Result<int> WebViewWindow::run() {
  MSG message;
  int code = 0;
  while (true) {
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      code = int(message.wParam);
      break;
    }
    if (got == -1) return Error{"the window's message loop failed (error " + std::to_string(GetLastError()) + ")"};
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (!fatal_.empty()) return Error{fatal_};
  return code;
}

void WebViewWindow::fail(std::string why) {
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
  ++load_;
  // Without its bridge the page would show its sample answers as if they were this computer's.
  auto added = ScriptAdded::make([this](HRESULT hr, LPCWSTR id) {
    if (FAILED(hr) || !id) {
      fail("the bridge script could not be added (" + hresult_text(hr) + ")");
      return S_OK;
    }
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
  unsigned load = ++load_;
  auto added = ScriptAdded::make([this, load](HRESULT hr, LPCWSTR id) {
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

bool WebViewWindow::shows_own_page() const { return is_own_page(page_source(), uri_of(view_.Get())); }

void WebViewWindow::subscribe() {
  EventRegistrationToken token;
  if (page_source() == PageSource::embedded)
    view_->AddWebResourceRequestedFilter(wide(std::string(app_origin()) + "*").c_str(),
                                         COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  view_->add_WebResourceRequested(
      ResourceRequested::make([this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        ComPtr<ICoreWebView2WebResourceRequest> request;
        LPWSTR uri = nullptr;
        if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(&uri))) return S_OK;
        AssetResponse r = respond_to_address(context_.assets, take_co_text(uri));
        ComPtr<IStream> body;
        body.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(r.body.data()), UINT(r.body.size())));
        std::wstring headers = L"Content-Type: " + wide(r.mime);
        ComPtr<ICoreWebView2WebResourceResponse> response;
        if (SUCCEEDED(environment_->CreateWebResourceResponse(body.Get(), r.status, reason(r.status), headers.c_str(),
                                                              &response)))
          args->put_Response(response.Get());
        return S_OK;
      }).Get(),
      &token);

  // Raised for the top-level document only; frames post to their own
  // frame objects, which the window never listens to.
  view_->add_WebMessageReceived(
      MessageReceived::make([this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
        LPWSTR source = nullptr;
        LPWSTR text = nullptr;
        if (FAILED(args->get_Source(&source))) return S_OK;
        std::string sender = take_co_text(source);
        if (FAILED(args->TryGetWebMessageAsString(&text)) || !text) return S_OK;
        if (std::wcslen(text) > kMaxCallBytes) {
          CoTaskMemFree(text);
          return S_OK;
        }
        auto posted = parse_posted_call(take_co_text(text));
        if (!posted) return S_OK;
        session_->take(posted->call, sender, std::make_shared<PostedReply>(*this, posted->id));
        return S_OK;
      }).Get(),
      &token);

  auto navigation = [this](bool top) {
    return NavigationStarting::make([this, top](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
      LPWSTR uri = nullptr;
      if (FAILED(args->get_Uri(&uri))) return args->put_Cancel(TRUE);
      NavigationDecision next =
          decide_navigation(page_source(), take_co_text(uri), NavigationKind::in_view, context_.open_url_scopes);
      if (!next.stay) {
        args->put_Cancel(TRUE);
        if (next.open_outside) platform::open_with_desktop(*next.open_outside);
        return S_OK;
      }
      if (top) renew_bridge();
      return S_OK;
    });
  };
  view_->add_NavigationStarting(navigation(true).Get(), &token);
  view_->add_FrameNavigationStarting(navigation(false).Get(), &token);

  // The app never gets a second window.
  view_->add_NewWindowRequested(
      NewWindowRequested::make([this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        args->put_Handled(TRUE);
        LPWSTR uri = nullptr;
        if (FAILED(args->get_Uri(&uri))) return S_OK;
        NavigationDecision next =
            decide_navigation(page_source(), take_co_text(uri), NavigationKind::new_window, context_.open_url_scopes);
        if (next.open_outside) platform::open_with_desktop(*next.open_outside);
        return S_OK;
      }).Get(),
      &token);

  // Decided here, never by a prompt: the app's own page in the top document gets what its tests use.
  view_->add_PermissionRequested(
      PermissionRequested::make([this](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
        args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
        COREWEBVIEW2_PERMISSION_KIND kind;
        LPWSTR uri = nullptr;
        if (FAILED(args->get_PermissionKind(&kind)) || FAILED(args->get_Uri(&uri))) return S_OK;
        std::string requester = take_co_text(uri);
        bool allow = grants_permission(page_source(), kind_of(kind), requester) && shows_own_page();
        if (allow) args->put_State(COREWEBVIEW2_PERMISSION_STATE_ALLOW);
        return S_OK;
      }).Get(),
      &token);

  view_->add_WindowCloseRequested(CloseRequested::make([this](ICoreWebView2*, IUnknown*) {
                                    DestroyWindow(hwnd_);
                                    return S_OK;
                                  }).Get(),
                                  &token);
}

void WebViewWindow::answer(std::uint64_t id, unsigned load, const std::string& envelope) {
  if (view_ && load == load_ && shows_own_page()) view_->PostWebMessageAsJson(wide(posted_answer(id, envelope)).c_str());
  if (restart_) restart_now();
}

void WebViewWindow::send_event(const std::string& channel, std::string json_text) {
  post([this, message = posted_event(channel, json_text)] {
    if (view_ && shows_own_page()) view_->PostWebMessageAsJson(wide(message).c_str());
  });
}

void WebViewWindow::post(std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));
  HWND target = post_target_.load();
  if (!target || !PostMessageW(target, kRunPosted, 0, reinterpret_cast<LPARAM>(job))) delete job;
}

void WebViewWindow::restart_after_answer(std::wstring program, std::wstring command_line) {
  restart_.emplace(std::move(program), std::move(command_line));
}

void WebViewWindow::restart_now() {
  auto [program, command_line] = *std::exchange(restart_, std::nullopt);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // The new program knows nothing of the old one's children.
  platform::end_children(platform::AfterEnd::allow_new);
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    std::fprintf(stderr, "unable to restart %s: error %lu\n", utf8(program).c_str(), GetLastError());
    return;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  DestroyWindow(hwnd_);
}

void WebViewWindow::fit_view() {
  if (!controller_) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  controller_->put_Bounds(client);
}

// The window's own style switch: no frame, the whole monitor; back to the
// frame and place it had.
void WebViewWindow::set_fullscreen(bool on) {
  if (on == fullscreen_ || !hwnd_) return;
  if (on) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    windowed_style_ = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    if (!GetWindowPlacement(hwnd_, &windowed_placement_) ||
        !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
      return;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, windowed_style_ & ~LONG_PTR(WS_OVERLAPPEDWINDOW));
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, windowed_style_);
    SetWindowPlacement(hwnd_, &windowed_placement_);
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  fullscreen_ = on;
}

LRESULT CALLBACK WebViewWindow::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<WebViewWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<WebViewWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, w, l);
  return guarded("window", [&] { return self->handle(hwnd, message, w, l); }, [&] { return LRESULT(0); });
}

LRESULT WebViewWindow::handle(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case kRunPosted: {
      std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(l));
      (*job)();
      return 0;
    }
    case WM_SIZE:
      fit_view();
      return 0;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(l);
      SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      UINT dpi = GetDpiForWindow(hwnd_);
      SIZE least = outer_size(config_.min_width, config_.min_height, DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
                              dpi ? dpi : USER_DEFAULT_SCREEN_DPI);
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_DESTROY:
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
