/*
 * Declares the WebView2 environment, controller and web view that the Windows host tests hand to
 * the window. Each class sits on a ComObject base tied to its interface's IID and overrides only
 * the members listed here. Environment keeps the steps and relay it was built with, and gives out
 * a Controller. The Controller holds a WebView and its bounds. The WebView keeps the state one
 * page needs: source, keys, document-created scripts, resource filters and one Handlers list per
 * event, with a token recorded for each handler registered.
 */
#pragma once
// The stand-in's environment, controller and web view. The web view plays
// the page: it loads what the window navigates to, takes the page key from
// the bridge script as the real page would, and then runs the scenario.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "com_object.h"
#include "not_implemented.h"
#include "relay_wire.h"
#include "scenario.h"

namespace standin {

// Runs `work` later on the window's thread, through its own message window.
void post(std::function<void()> work);
// Runs `work` after `ms` milliseconds on the window's thread.
void later(unsigned ms, std::function<void()> work);

// Declared ahead so Controller can hold a ComPtr<WebView> before WebView's definition below.
class WebView;

// Built from the scenario's steps and an optional relay, both moved in.
class Environment final : public ComObject<ICoreWebView2Environment_NotImplemented, IID_ICoreWebView2Environment> {
 public:
  Environment(std::vector<Step> steps, std::shared_ptr<RelayWire> relay)
      : steps_(std::move(steps)), relay_(std::move(relay)) {}
  // The controller reaches the caller through `handler`, in the completed-handler pattern WebView2
  // uses for creation.
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) override;

 private:
  std::vector<Step> steps_;
  // Held by shared_ptr, so every holder of a copy shares one RelayWire.
  std::shared_ptr<RelayWire> relay_;
};

class Controller final : public ComObject<ICoreWebView2Controller_NotImplemented, IID_ICoreWebView2Controller> {
 public:
  // Takes the view by value and moves it in, so the Controller keeps its own reference for
  // get_CoreWebView2 to give out.
  explicit Controller(ComPtr<WebView> view) : view_(std::move(view)) {}
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) override;
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
  // The comma expression writes bounds_ and then yields S_OK. bounds_ starts all zero, so that is
  // what this reports before any other value is stored.
  HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) override { return *bounds = bounds_, S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override;

 private:
  ComPtr<WebView> view_;
  RECT bounds_{};
};

// One event's registered handlers, each kept alive by its ComPtr while it is in the map. The key
// has the same 64-bit type as an EventRegistrationToken's value, which add writes out through
// `token`.
template <class Handler>
struct Handlers {
  std::map<std::int64_t, ComPtr<Handler>> all;
  HRESULT add(Handler* h, EventRegistrationToken* token);
};

class WebView final : public ComObject<ICoreWebView2_NotImplemented, IID_ICoreWebView2> {
 public:
  // With a relay the page is the driver's, in Chromium; else the scenario's.
  WebView(std::vector<Step> steps, std::shared_ptr<RelayWire> relay)
      : steps_(std::move(steps)), relay_(std::move(relay)) {}
  void start_relay();

  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override;
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                          COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
  // Each add_ member forwards to the Handlers list for its own event and returns that list's
  // HRESULT.
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* h,
                                                     EventRegistrationToken* t) override { return resource_.add(h, t); }
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* h,
                                                   EventRegistrationToken* t) override { return message_.add(h, t); }
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* h,
                                                   EventRegistrationToken* t) override { return navigation_.add(h, t); }
  // Uses the same handler type as add_NavigationStarting but its own list, frame_, so frame and
  // top-level navigation starts are kept apart.
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* h,
                                                        EventRegistrationToken* t) override { return frame_.add(h, t); }
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* h,
                                                   EventRegistrationToken* t) override { return window_.add(h, t); }
  HRESULT STDMETHODCALLTYPE add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* h,
                                                    EventRegistrationToken* t) override { return permission_.add(h, t); }
  HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(ICoreWebView2WindowCloseRequestedEventHandler* h,
                                                     EventRegistrationToken* t) override { return close_.add(h, t); }

  void closed();

 private:
  void navigate(const std::string& uri, bool user);
  void commit(const std::string& uri);
  void request(const std::string& uri);
  // When the third argument is left out, the text counts as a string message.
  void message(const std::string& source, const std::string& text, bool is_string = true);
  void run_next();
  bool run(const Step& step);
  std::string with_keys(std::string text) const;
  std::string key_for(const std::string& uri) const;
  ComPtr<ICoreWebView2WebResourceResponse> served(const std::string& uri);
  // The relay's side (relay_page.cpp): what the driver says and asks.
  void relay_navigate(const std::string& uri);
  void relayed(const Frame& frame);
  nlohmann::json relay_answer(const nlohmann::json& ask, std::string& bytes);
  nlohmann::json relay_resource(const std::string& uri, std::string& bytes);
  bool relay_navigation(const std::string& uri, bool top, bool user);

  std::vector<Step> steps_;
  std::shared_ptr<RelayWire> relay_;
  // Index into steps_, starting at the first step.
  std::size_t next_ = 0;
  bool started_ = false;
  bool closed_ = false;
  std::string source_;
  std::string key_;
  std::string prior_key_;
  // Kept in a vector rather than a map so the order in which scripts were added is preserved.
  std::vector<std::pair<std::wstring, std::string>> scripts_;  // id, text, in the order added
  unsigned script_count_ = 0;
  std::vector<std::string> filters_;
  // A std::set, so each number is held at most once.
  std::set<std::uint64_t> answered_;
  unsigned waited_ms_ = 0;
  Handlers<ICoreWebView2WebResourceRequestedEventHandler> resource_;
  Handlers<ICoreWebView2WebMessageReceivedEventHandler> message_;
  Handlers<ICoreWebView2NavigationStartingEventHandler> navigation_;
  Handlers<ICoreWebView2NavigationStartingEventHandler> frame_;
  Handlers<ICoreWebView2NewWindowRequestedEventHandler> window_;
  Handlers<ICoreWebView2PermissionRequestedEventHandler> permission_;
  Handlers<ICoreWebView2WindowCloseRequestedEventHandler> close_;
};

}  // namespace standin
