// The relay's side of the web view: the page runs in the driver's Chromium,
// and each thing the driver says or asks is raised to the window as the
// WebView2 event it would be, with the window's answer sent back.
#include "event_args.h"
#include "page_log.h"
#include "view_helpers.h"
#include "web_view.h"

namespace standin {
namespace {

using nlohmann::json;

// "Name: value" lines, as the window gives them to CreateWebResourceResponse.
json header_object(const std::wstring& headers) {
  json out = json::object();
  std::string text = utf8(headers.c_str());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = text.find_first_not_of("\r\n", end);
    if (at == std::string::npos) at = text.size();
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t value = line.find_first_not_of(' ', colon + 1);
    out[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return out;
}

std::string text_of(const json& head, const char* key) {
  auto at = head.find(key);
  return at != head.end() && at->is_string() ? at->get<std::string>() : std::string();
}

bool flag_of(const json& head, const char* key) {
  auto at = head.find(key);
  return at != head.end() && at->is_boolean() && at->get<bool>();
}

}  // namespace

void WebView::start_relay() {
  ComPtr<WebView> self = this;
  relay_->start([self](Frame frame) { self->relayed(frame); },
                // A driver gone leaves no page: the window is closed as the page would close it.
                [self] {
                  if (!self->closed_) raise(self->close_, static_cast<ICoreWebView2*>(self.Get()),
                                            static_cast<IUnknown*>(nullptr));
                });
}

// The host's own Navigate: WebView2 raises NavigationStarting before it asks for the document.
void WebView::relay_navigate(const std::string& uri) {
  if (closed_ || !relay_navigation(uri, true, true)) return;
  relay_->send({{"t", "navigate"}, {"uri", uri}});
}

// False when the window cancelled it.
bool WebView::relay_navigation(const std::string& uri, bool top, bool user) {
  auto args = make<NavigationArgs>(wide(uri), user);
  raise(top ? navigation_ : frame_, static_cast<ICoreWebView2*>(this), args.Get());
  log_line(std::string(top ? "navigate " : "frame ") + uri + " user=" + flag(user) +
           " cancelled=" + flag(args->cancelled()));
  return !args->cancelled();
}

void WebView::relayed(const Frame& frame) {
  if (closed_) return;
  const json& head = frame.head;
  std::string type = text_of(head, "t");
  if (type == "source") {
    source_ = text_of(head, "uri");
    return;
  }
  if (type == "message") {
    bool is_string = head.contains("string");
    std::string text = is_string ? text_of(head, "string") : text_of(head, "json");
    return message(text_of(head, "source"), text, is_string);
  }
  if (type == "close") {
    log_line("close requested");
    return raise(close_, static_cast<ICoreWebView2*>(this), static_cast<IUnknown*>(nullptr));
  }
  if (type != "ask") return log_line("relay unknown " + type);
  std::string bytes;
  json answer = relay_answer(head, bytes);
  answer["t"] = "answer";
  answer["n"] = head.value("n", 0);
  relay_->send(answer, bytes);
}

json WebView::relay_answer(const json& ask, std::string& bytes) {
  std::string what = text_of(ask, "what");
  std::string uri = text_of(ask, "uri");
  bool user = flag_of(ask, "user");
  if (what == "resource") return relay_resource(uri, bytes);
  if (what == "navigation") return {{"cancel", !relay_navigation(uri, flag_of(ask, "top"), user)}};
  if (what == "new-window") {
    auto args = make<NewWindowArgs>(wide(uri), user);
    raise(window_, static_cast<ICoreWebView2*>(this), args.Get());
    log_line("new-window " + uri + " user=" + flag(user) + " handled=" + flag(args->handled()));
    return {{"handled", args->handled()}};
  }
  if (what == "permission") {
    std::string kind = text_of(ask, "kind");
    auto args = make<PermissionArgs>(permission_kind(kind), wide(uri));
    raise(permission_, static_cast<ICoreWebView2*>(this), args.Get());
    log_line("permission " + kind + " " + uri + " state=" + state_name(args->state()));
    return {{"state", state_name(args->state())}};
  }
  log_line("relay unknown ask " + what);
  return {{"unknown", true}};
}

// A request of the page, to the window's own handler; none where its filters
// take no such address (the driver then fails it, as the network would).
json WebView::relay_resource(const std::string& uri, std::string& bytes) {
  auto answer = served(uri);
  auto* response = static_cast<Response*>(answer.Get());
  if (!response) return {{"none", true}};
  bytes = stream_bytes(response->content());
  log_line("response " + uri + " status=" + std::to_string(response->status()) +
           " type=" + content_type(response->headers()) + " bytes=" + std::to_string(bytes.size()));
  return {{"status", response->status()}, {"headers", header_object(response->headers())}};
}

}  // namespace standin
