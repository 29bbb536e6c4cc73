#pragma once
// The event arguments the window reads: what the page asked, and what the
// window answered (a cancel, a response, a permission state).
#include <string>

#include <nlohmann/json.hpp>

#include "com_object.h"
#include "not_implemented.h"
#include "page_log.h"

namespace standin {

// Cancel starts FALSE; the window sets it through put_Cancel, and cancelled() is read after the
// handler returns. A redirect is never reported.
class NavigationArgs final
    : public ComObject<ICoreWebView2NavigationStartingEventArgs_NotImplemented, IID_ICoreWebView2NavigationStartingEventArgs> {
 public:
  NavigationArgs(std::wstring uri, bool user) : uri_(std::move(uri)), user_(user) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return (*uri = co_text(uri_)) ? S_OK : E_OUTOFMEMORY; }
  // The comma operator stores the value first and then returns S_OK.
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* user) override { return *user = user_, S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* redirected) override { return *redirected = FALSE, S_OK; }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override { return *cancel = cancel_, S_OK; }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override { return cancel_ = cancel, S_OK; }
  bool cancelled() const { return cancel_; }

 private:
  std::wstring uri_;
  BOOL user_;
  BOOL cancel_ = FALSE;
};

// Only the URI comes from the scenario; every request reports the method GET.
class Request final : public ComObject<ICoreWebView2WebResourceRequest_NotImplemented, IID_ICoreWebView2WebResourceRequest> {
 public:
  explicit Request(std::wstring uri) : uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return (*uri = co_text(uri_)) ? S_OK : E_OUTOFMEMORY; }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override { return (*method = co_text(L"GET")) ? S_OK : E_OUTOFMEMORY; }

 private:
  std::wstring uri_;
};

// Made by the environment for the window; read back here.
class Response final
    : public ComObject<ICoreWebView2WebResourceResponse_NotImplemented, IID_ICoreWebView2WebResourceResponse> {
 public:
  Response(IStream* content, int status, std::wstring headers) : content_(content), status_(status), headers_(std::move(headers)) {}
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* status) override { return *status = status_, S_OK; }
  int status() const { return status_; }
  const std::wstring& headers() const { return headers_; }
  IStream* content() const { return content_.Get(); }

 private:
  ComPtr<IStream> content_;
  int status_;
  std::wstring headers_;
};

class ResourceArgs final : public ComObject<ICoreWebView2WebResourceRequestedEventArgs_NotImplemented,
                                            IID_ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  // The request is made once, in the constructor; CopyTo hands out the same object with an added
  // reference on every call.
  explicit ResourceArgs(std::wstring uri) : request_(make<Request>(std::move(uri))) {}
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
    return request_.CopyTo(request);
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override {
    // A reference is kept; if the window never sets a response, response() stays null.
    response_ = response;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** response) override {
    return response_.CopyTo(response);
  }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override {
    // The context is ALL whatever the URI.
    return *context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL, S_OK;
  }
  ICoreWebView2WebResourceResponse* response() const { return response_.Get(); }

 private:
  ComPtr<ICoreWebView2WebResourceRequest> request_;
  ComPtr<ICoreWebView2WebResourceResponse> response_;
};

class MessageArgs final
    : public ComObject<ICoreWebView2WebMessageReceivedEventArgs_NotImplemented, IID_ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  // A posted string, or (`is_string` false) any other value as its JSON text.
  MessageArgs(std::wstring source, std::wstring text, bool is_string = true)
      : source_(std::move(source)), text_(std::move(text)), is_string_(is_string) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override { return (*source = co_text(source_)) ? S_OK : E_OUTOFMEMORY; }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override {
    // A non-string message fails here with a null text and E_INVALIDARG, so its value can be read
    // only through get_WebMessageAsJson.
    if (!is_string_) return *text = nullptr, E_INVALIDARG;
    return (*text = co_text(text_)) ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* json) override {
    // A string is dumped as a JSON string literal, so hi becomes "hi" with its quotes; a
    // non-string is already JSON text and passes through unchanged.
    std::wstring text = is_string_ ? wide(nlohmann::json(utf8(text_.c_str())).dump()) : text_;
    return (*json = co_text(text)) ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::wstring source_;
  std::wstring text_;
  bool is_string_;
};

class NewWindowArgs final
    : public ComObject<ICoreWebView2NewWindowRequestedEventArgs_NotImplemented, IID_ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  NewWindowArgs(std::wstring uri, bool user) : uri_(std::move(uri)), user_(user) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return (*uri = co_text(uri_)) ? S_OK : E_OUTOFMEMORY; }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* user) override { return *user = user_, S_OK; }
  // handled starts FALSE; the window sets it to claim the request, and handled() reads it back for
  // the log.
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override { return handled_ = handled, S_OK; }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override { return *handled = handled_, S_OK; }
  bool handled() const { return handled_; }

 private:
  std::wstring uri_;
  BOOL user_;
  BOOL handled_ = FALSE;
};

class PermissionArgs final : public ComObject<ICoreWebView2PermissionRequestedEventArgs_NotImplemented,
                                              IID_ICoreWebView2PermissionRequestedEventArgs> {
 public:
  PermissionArgs(COREWEBVIEW2_PERMISSION_KIND kind, std::wstring uri) : kind_(kind), uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return (*uri = co_text(uri_)) ? S_OK : E_OUTOFMEMORY; }
  HRESULT STDMETHODCALLTYPE get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* kind) override { return *kind = kind_, S_OK; }
  // Every permission request reports that the user started it, so the window's allow or deny
  // cannot depend on that.
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* user) override { return *user = TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_PERMISSION_STATE* state) override { return *state = state_, S_OK; }
  HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE state) override { return state_ = state, S_OK; }
  COREWEBVIEW2_PERMISSION_STATE state() const { return state_; }

 private:
  COREWEBVIEW2_PERMISSION_KIND kind_;
  std::wstring uri_;
  // The state starts at DEFAULT; the "allow" and "deny" in the logs come only from the window's
  // put_State.
  COREWEBVIEW2_PERMISSION_STATE state_ = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;
};

}  // namespace standin
