/*
 * Wraps a std::function as a reference-counted COM object that implements one WebView2 handler
 * interface, and names one alias per interface with its IID and argument list. make hands back a
 * ComPtr that holds the object's single starting reference. QueryInterface answers the handler's
 * own IID and IUnknown. Release deletes the object when the count reaches zero. Invoke passes
 * WebView2's arguments to the body through guarded.
 */
#pragma once
// WebView2's completion and event handlers as small COM objects around a
// function: mingw has WRL's ComPtr but not its Callback or RuntimeClass.
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <utility>

#include "WebView2.h"
#include "host/callback_guard.h"

namespace tarnel::host::windows {

using Microsoft::WRL::ComPtr;

// One handler interface, answered by `body`; a body that throws answers
// E_FAIL with one logged line, never unwinding into WebView2's frames.
template <class Interface, const IID& kIid, class... Args>
class Handler final : public Interface {
 public:
  using Body = std::function<HRESULT(Args...)>;

  // Attach takes over the reference the object starts with, so the returned ComPtr holds the only
  // one; assigning the raw pointer would AddRef a second time and the handler would never be
  // freed.
  static ComPtr<Interface> make(Body body) {
    ComPtr<Interface> handler;
    handler.Attach(new Handler(std::move(body)));
    return handler;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // Only the handler interface and IUnknown are answered, and both give the same pointer, since
    // Interface derives from IUnknown.
    if (IsEqualIID(riid, kIid) || IsEqualIID(riid, IID_IUnknown)) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count comes from the decrement's result, not from refs_, because the object no longer
    // exists once it reaches zero.
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
    // The body's HRESULT goes back to WebView2 as Invoke's result.
    return guarded("webview2", [&] { return body_(args...); }, [] { return E_FAIL; });
  }

 private:
  // Private, so a Handler can only be made through make and always lives on the heap that
  // Release's delete expects.
  explicit Handler(Body body) : body_(std::move(body)) {}
  // Starts at one for the reference make hands to its ComPtr; atomic, so increments and decrements
  // on different threads do not race.
  std::atomic<ULONG> refs_{1};
  Body body_;
};

using EnvironmentDone = Handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                                ICoreWebView2Environment*>;
using ControllerDone = Handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                               IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                               ICoreWebView2Controller*>;
using ScriptAdded = Handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                            IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>;
using ResourceRequested = Handler<ICoreWebView2WebResourceRequestedEventHandler,
                                  IID_ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                                  ICoreWebView2WebResourceRequestedEventArgs*>;
using MessageReceived = Handler<ICoreWebView2WebMessageReceivedEventHandler,
                                IID_ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                                ICoreWebView2WebMessageReceivedEventArgs*>;
using NavigationStarting = Handler<ICoreWebView2NavigationStartingEventHandler,
                                   IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                                   ICoreWebView2NavigationStartingEventArgs*>;
using NewWindowRequested = Handler<ICoreWebView2NewWindowRequestedEventHandler,
                                   IID_ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                                   ICoreWebView2NewWindowRequestedEventArgs*>;
using PermissionRequested = Handler<ICoreWebView2PermissionRequestedEventHandler,
                                    IID_ICoreWebView2PermissionRequestedEventHandler, ICoreWebView2*,
                                    ICoreWebView2PermissionRequestedEventArgs*>;
using CloseRequested = Handler<ICoreWebView2WindowCloseRequestedEventHandler,
                               IID_ICoreWebView2WindowCloseRequestedEventHandler, ICoreWebView2*, IUnknown*>;

}  // namespace tarnel::host::windows
