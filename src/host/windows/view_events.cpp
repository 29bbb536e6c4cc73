// What the web view's events ask of the window, each handed to the host
// core's decision: the embedded files, the bridge's messages, navigation,
// new windows and permissions.
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <optional>

#include "host/windows/web_window.h"
#include "host/windows/wide_text.h"
#include "host_core/app_address.h"
#include "host_core/asset_response.h"
#include "host_core/page_origin.h"
#include "host_core/permission_policy.h"

namespace tarnel::host::windows {
namespace {

// Maps WebView2's permission kinds onto the policy's three classes. Microphone and camera share
// one class, and every kind not listed falls to other.
PermissionKind kind_of(COREWEBVIEW2_PERMISSION_KIND kind) {
  switch (kind) {
    case COREWEBVIEW2_PERMISSION_KIND_MICROPHONE:
    case COREWEBVIEW2_PERMISSION_KIND_CAMERA: return PermissionKind::camera_or_microphone;
    case COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ: return PermissionKind::clipboard_read;
    default: return PermissionKind::other;
  }
}

// Reason phrase for the response line. Any status other than 200 and 404 is labelled Internal
// Server Error, whatever its code.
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
  // The window's load counter is captured when the call arrives, so the answer can later be
  // matched to the document that asked.
  PostedReply(WebViewWindow& window, std::uint64_t id) : window_(window), id_(id), load_(window.load()) {}

 protected:
  void deliver(bool ok, std::string text) override {
    // The lambda copies the window pointer, id, load and finished envelope, so nothing of this
    // reply object is needed when it runs on the window's thread.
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
  // An absent view or a failed read gives an empty address.
  if (!view || FAILED(view->get_Source(&uri))) return {};
  return take_co_text(uri);
}

}  // namespace

bool WebViewWindow::shows_own_page() const { return is_own_page(page_source(), uri_of(view_.Get())); }

void WebViewWindow::subscribe() {
  // Each add call overwrites the token and it is then dropped, so these handlers are never
  // unregistered here.
  EventRegistrationToken token;
  // The filter matches only addresses under the app's origin and is added only for embedded pages,
  // so WebResourceRequested fires for no other requests.
  if (page_source() == PageSource::embedded)
    view_->AddWebResourceRequestedFilter(wide(std::string(app_origin()) + "*").c_str(),
                                         COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  view_->add_WebResourceRequested(
      ResourceRequested::make([this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        return serve(args);
      }).Get(),
      &token);
  // Raised for the top-level document only; frames post to their own
  // frame objects, which the window never listens to.
  view_->add_WebMessageReceived(
      MessageReceived::make([this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
        return take_message(args);
      }).Get(),
      &token);
  // Makes one handler per kind of navigation: top-level navigations pass true and frame
  // navigations false. decide uses the flag both for the opener and to renew the bridge only on
  // top-level loads.
  auto navigation = [this](bool top) {
    return NavigationStarting::make([this, top](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
      return decide(args, top);
    });
  };
  view_->add_NavigationStarting(navigation(true).Get(), &token);
  view_->add_FrameNavigationStarting(navigation(false).Get(), &token);
  view_->add_NewWindowRequested(
      NewWindowRequested::make([this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        return refuse_window(args);
      }).Get(),
      &token);
  view_->add_PermissionRequested(
      PermissionRequested::make([this](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
        return decide(args);
      }).Get(),
      &token);
  // A page's window.close destroys the Win32 window, whose WM_DESTROY ends the message loop.
  view_->add_WindowCloseRequested(CloseRequested::make([this](ICoreWebView2*, IUnknown*) {
                                    DestroyWindow(hwnd_);
                                    return S_OK;
                                  }).Get(),
                                  &token);
}

HRESULT WebViewWindow::serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  LPWSTR uri = nullptr;
  // If the request or its address cannot be read, no response is set.
  if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(&uri))) return S_OK;
  AssetResponse r = respond_to_address(context_.assets, take_co_text(uri));
  ComPtr<IStream> body;
  // SHCreateMemStream copies the bytes, so the stream outlives r. Attach takes over its one
  // reference.
  body.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(r.body.data()), UINT(r.body.size())));
  std::wstring headers = L"Content-Type: " + wide(r.mime);
  ComPtr<ICoreWebView2WebResourceResponse> response;
  if (SUCCEEDED(environment_->CreateWebResourceResponse(body.Get(), r.status, reason(r.status), headers.c_str(),
                                                        &response)))
    args->put_Response(response.Get());
  return S_OK;
}

HRESULT WebViewWindow::take_message(ICoreWebView2WebMessageReceivedEventArgs* args) {
  LPWSTR source = nullptr;
  LPWSTR text = nullptr;
  if (FAILED(args->get_Source(&source))) return S_OK;
  std::string sender = take_co_text(source);
  // TryGetWebMessageAsString fails for messages that are not strings, and those are dropped
  // unanswered.
  if (FAILED(args->TryGetWebMessageAsString(&text)) || !text) return S_OK;
  std::optional<PostedCall> posted;
  // A call too large to take is still answered, from what its start says.
  if (std::size_t units = std::wcslen(text); units > kMaxCallBytes) {
    posted = parse_posted_head(utf8(std::wstring_view(text, std::min(units, kPostedHeadBytes))));
    CoTaskMemFree(text);
  } else {
    posted = parse_posted_call(take_co_text(text));
  }
  // A message that parses to nothing gets no answer.
  if (!posted) return S_OK;
  // The reply carries the id the page gave. The sender's address goes with the call for the
  // session to judge.
  session_->take(posted->call, sender, std::make_shared<PostedReply>(*this, posted->id));
  return S_OK;
}

HRESULT WebViewWindow::decide(ICoreWebView2NavigationStartingEventArgs* args, bool top) {
  LPWSTR uri = nullptr;
  BOOL user = FALSE;
  // An address that cannot be read cancels the navigation.
  if (FAILED(args->get_Uri(&uri))) return args->put_Cancel(TRUE);
  std::string address = take_co_text(uri);
  // A failed read counts as not user-initiated.
  if (FAILED(args->get_IsUserInitiated(&user))) user = FALSE;
  if (!opener_.navigate(address, NavigationKind::in_view, {top, user != FALSE})) return args->put_Cancel(TRUE);
  // Each allowed top-level navigation gets a fresh bridge key before its document is created.
  // Frame navigations keep the current key.
  if (top) renew_bridge();
  return S_OK;
}

// The app never gets a second window.
HRESULT WebViewWindow::refuse_window(ICoreWebView2NewWindowRequestedEventArgs* args) {
  // Marked handled first, so WebView2 opens no window of its own on any path below, even when the
  // address cannot be read.
  args->put_Handled(TRUE);
  LPWSTR uri = nullptr;
  BOOL user = FALSE;
  if (FAILED(args->get_Uri(&uri))) return S_OK;
  std::string address = take_co_text(uri);
  if (FAILED(args->get_IsUserInitiated(&user))) user = FALSE;
  // The opener's result is ignored, because the view's new window is refused either way.
  opener_.navigate(address, NavigationKind::new_window, {true, user != FALSE});
  return S_OK;
}

// Decided here, never by a prompt: the app's own page in the top document gets what its tests use.
HRESULT WebViewWindow::decide(ICoreWebView2PermissionRequestedEventArgs* args) {
  // Deny is set before anything can fail, so every early return leaves the request denied.
  args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
  COREWEBVIEW2_PERMISSION_KIND kind;
  LPWSTR uri = nullptr;
  if (FAILED(args->get_PermissionKind(&kind)) || FAILED(args->get_Uri(&uri))) return S_OK;
  std::string requester = take_co_text(uri);
  // shows_own_page checks the view's top document, so a permission is granted only while the app's
  // own page is shown, and only if the policy allows this source, kind and requesting address.
  bool allow = grants_permission(page_source(), kind_of(kind), requester) && shows_own_page();
  if (allow) args->put_State(COREWEBVIEW2_PERMISSION_STATE_ALLOW);
  return S_OK;
}

}  // namespace tarnel::host::windows
