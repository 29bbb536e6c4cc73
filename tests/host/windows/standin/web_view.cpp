#include "web_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "event_args.h"
#include "page_log.h"
#include "view_helpers.h"

namespace standin {
namespace {

// kRun messages carry a heap-allocated std::function in LPARAM, and the window procedure owns it
// from the moment it arrives.
constexpr UINT kRun = WM_APP + 7;
// Answers are awaited this long before the step gives up; the test's own limit catches a hang sooner.
constexpr unsigned kAwaitMs = 60000;
// Interval between checks in an await step; with kAwaitMs this allows up to 3000 retries.
constexpr unsigned kPollMs = 20;
// One byte above the command table's limit on a call's arguments.
constexpr std::size_t kLargeArgs = (4u << 20) + 1;
// Past the most the window reads of one message.
constexpr std::size_t kHugeArgs = (64u << 20) + 1;

// Work for each pending timer id, taken out when the timer fires so that it runs once.
std::map<UINT_PTR, std::function<void()>>& timers() {
  static std::map<UINT_PTR, std::function<void()>> all;
  return all;
}

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == kRun) {
    // unique_ptr frees the job after it has run.
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(l));
    (*work)();
    return 0;
  }
  if (message == WM_TIMER) {
    // Killing the timer first makes each SetTimer one-shot, since a Win32 timer otherwise repeats.
    KillTimer(hwnd, w);
    auto node = timers().extract(w);
    if (!node.empty()) node.mapped()();
    return 0;
  }
  return DefWindowProcW(hwnd, message, w, l);
}

HWND message_window() {
  // The window is created once, by the thread that first calls post or later, and Win32 delivers
  // its messages to that thread's message loop.
  static HWND window = [] {
    WNDCLASSW type{};
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"TarnelStandInPage";
    RegisterClassW(&type);
    return CreateWindowW(type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
  }();
  return window;
}

// Returns the text between open and the next single quote: between("const key = 'abc';", "const
// key = '") gives "abc". No match, or no closing quote, gives an empty string.
std::string between(const std::string& text, const std::string& open, std::size_t from = 0) {
  auto start = text.find(open, from);
  if (start == std::string::npos) return {};
  start += open.size();
  auto end = text.find('\'', start);
  return end == std::string::npos ? std::string() : text.substr(start, end - start);
}


}  // namespace

void post(std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));
  // If posting fails the window never sees the job, so it is freed here.
  if (!PostMessageW(message_window(), kRun, 0, reinterpret_cast<LPARAM>(job))) delete job;
}

void later(unsigned ms, std::function<void()> work) {
  // Ids start at 101 and increase, so each pending timer gets its own entry in timers().
  static UINT_PTR next = 100;
  UINT_PTR id = ++next;
  timers()[id] = std::move(work);
  SetTimer(message_window(), id, ms, nullptr);
}

template <class Handler>
HRESULT Handlers<Handler>::add(Handler* h, EventRegistrationToken* token) {
  // Tokens start at 1 and are unique across every handler list of one Handler type.
  static std::int64_t next = 0;
  if (!h || !token) return E_POINTER;
  token->value = ++next;
  all[token->value] = h;
  return S_OK;
}

HRESULT Environment::CreateCoreWebView2Controller(HWND parent,
                                                  ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
  if (!handler) return E_POINTER;
  wchar_t title[256] = {};
  // The parent's title and client size are logged so a test can check the window the host built.
  GetWindowTextW(parent, title, 256);
  RECT client{};
  GetClientRect(parent, &client);
  log_line("window title=" + utf8(title) + " client=" + std::to_string(client.right - client.left) + "x" +
           std::to_string(client.bottom - client.top));
  auto view = make<WebView>(steps_, relay_);
  // With a relay, reading starts as soon as the view exists.
  if (relay_) view->start_relay();
  auto controller = make<Controller>(view);
  ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> done = handler;
  post([controller, done] { done->Invoke(S_OK, controller.Get()); });
  return S_OK;
}

HRESULT Environment::CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                                               ICoreWebView2WebResourceResponse** response) {
  if (!response) return E_POINTER;
  *response = new Response(content, status, headers ? headers : L"");
  return S_OK;
}

HRESULT Environment::get_BrowserVersionString(LPWSTR* version) {
  return (*version = co_text(L"0.0.0.0 stand-in")) ? S_OK : E_OUTOFMEMORY;
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** view) {
  if (!view) return E_POINTER;
  *view = view_.Get();
  (*view)->AddRef();
  return S_OK;
}

HRESULT Controller::put_Bounds(RECT bounds) {
  bounds_ = bounds;
  return S_OK;
}

HRESULT Controller::Close() {
  log_line("view closed");
  // Marks the view closed, so later steps, navigations and relay frames stop, and tells the
  // driver.
  view_->closed();
  return S_OK;
}

HRESULT WebView::get_Source(LPWSTR* uri) { return (*uri = co_text(wide(source_))) ? S_OK : E_OUTOFMEMORY; }

HRESULT WebView::Navigate(LPCWSTR uri) {
  std::string address = utf8(uri);
  ComPtr<WebView> self = this;
  // Deferred to the window's queue, so Navigate returns before NavigationStarting is raised. With
  // a relay the driver loads the page; otherwise the scripted navigate does.
  post([self, address] { self->relay_ ? self->relay_navigate(address) : self->navigate(address, true); });
  return S_OK;
}

HRESULT WebView::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
  // Ids run script-1, script-2 and so on per view, and a number is not reused after a removal.
  std::wstring id = L"script-" + std::to_wstring(++script_count_);
  scripts_.emplace_back(id, utf8(script));
  if (relay_) relay_->send({{"t", "script"}, {"id", utf8(id.c_str())}, {"text", utf8(script)}});
  if (!handler) return S_OK;
  ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> done = handler;
  post([done, id] { done->Invoke(S_OK, id.c_str()); });
  return S_OK;
}

HRESULT WebView::RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) {
  std::erase_if(scripts_, [&](const auto& s) { return s.first == id; });
  if (relay_) relay_->send({{"t", "unscript"}, {"id", utf8(id)}});
  return S_OK;
}

HRESULT WebView::PostWebMessageAsJson(LPCWSTR json) {
  std::string text = utf8(json);
  log_line("posted " + text);
  // A JSON post that begins {"id": records the number after it as answered, and await steps poll
  // for it: {"id":42,...} adds 42.
  if (text.rfind("{\"id\":", 0) == 0) answered_.insert(std::strtoull(text.c_str() + 6, nullptr, 10));
  if (relay_) relay_->send({{"t", "post"}, {"json", text}});
  return S_OK;
}

HRESULT WebView::PostWebMessageAsString(LPCWSTR text) {
  std::string message = utf8(text);
  log_line("posted string " + message);
  if (relay_) relay_->send({{"t", "post"}, {"string", message}});
  return S_OK;
}

void WebView::closed() {
  closed_ = true;
  if (relay_) relay_->send({{"t", "closed"}});
}

HRESULT WebView::AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT) {
  filters_.push_back(utf8(uri));
  return S_OK;
}

void WebView::navigate(const std::string& uri, bool user) {
  if (closed_) return;
  auto args = make<NavigationArgs>(wide(uri), user);
  raise(navigation_, static_cast<ICoreWebView2*>(this), args.Get());
  log_line("navigate " + uri + " user=" + flag(user) + " cancelled=" + flag(args->cancelled()));
  if (args->cancelled()) return;
  ComPtr<WebView> self = this;
  post([self, uri] { self->commit(uri); });
}

// The document arrives and its scripts run: the first bridge script that
// accepts the address defines the page's key, as in the real page.
void WebView::commit(const std::string& uri) {
  if (closed_) return;
  request(uri.substr(0, uri.find('#')));  // a fragment is never sent
  source_ = uri;
  // Keeps the previous key so that a step can still post $PRIOR after a navigation has changed the
  // page.
  prior_key_ = key_;
  key_ = key_for(uri);
  log_line("document " + uri + " bridge=" + (key_.empty() ? "none" : "defined"));
  // Only the first committed document starts the scenario; later commits come from steps that are
  // already running.
  if (started_) return;
  started_ = true;
  ComPtr<WebView> self = this;
  post([self] { self->run_next(); });
}

std::string WebView::key_for(const std::string& uri) const {
  for (const auto& [id, text] : scripts_) {
    // Key and origin come from the literals a bridge script embeds. Only the address is lowered
    // before the prefix test; the origin is compared exactly as written in the script.
    std::string key = between(text, "const key = '");
    std::string origin = between(text, "startsWith('");
    if (!key.empty() && !origin.empty() && lower(uri).rfind(origin, 0) == 0) return key;
  }
  return {};
}

// The window's response to a request its filters take; null when none.
ComPtr<ICoreWebView2WebResourceResponse> WebView::served(const std::string& uri) {
  bool filtered = std::any_of(filters_.begin(), filters_.end(), [&](const std::string& f) {
    std::string prefix = f.substr(0, f.find('*'));
    return uri.rfind(prefix, 0) == 0;
  });
  if (!filtered) {
    log_line("response " + uri + " unfiltered");
    return nullptr;
  }
  auto args = make<ResourceArgs>(wide(uri));
  raise(resource_, static_cast<ICoreWebView2*>(this), args.Get());
  if (!args->response()) log_line("response " + uri + " none");
  return args->response();
}

void WebView::request(const std::string& uri) {
  auto answer = served(uri);
  auto* response = static_cast<Response*>(answer.Get());
  if (!response) return;
  std::string bytes = stream_bytes(response->content());
  // The body is also saved to a file beside the log, and the file's name is logged so a test can
  // read the bytes.
  log_line("response " + uri + " status=" + std::to_string(response->status()) +
           " type=" + content_type(response->headers()) + " bytes=" + std::to_string(bytes.size()) +
           " body=" + save_body(bytes));
}

void WebView::message(const std::string& source, const std::string& text, bool is_string) {
  auto args = make<MessageArgs>(wide(source), wide(text), is_string);
  raise(message_, static_cast<ICoreWebView2*>(this), args.Get());
  log_line("message from " + source + " bytes=" + std::to_string(text.size()));
}

std::string WebView::with_keys(std::string text) const {
  // Each placeholder is replaced everywhere. The search resumes after the inserted value, so a
  // value containing its own placeholder is not expanded again.
  for (auto [name, value] : {std::pair{std::string("$PRIOR"), prior_key_}, std::pair{std::string("$KEY"), key_}})
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  return text;
}

void WebView::run_next() {
  // Runs steps until one returns false; that step has already arranged for run_next to be called
  // again.
  while (!closed_ && next_ < steps_.size())
    if (!run(steps_[next_++])) return;
  // Logged when no steps remain, unless the view was closed.
  if (!closed_ && next_ == steps_.size()) log_line("scenario done");
}

// False when the step goes on later, through the window's messages.
bool WebView::run(const Step& step) {
  auto [first, second] = split_word(step.rest);
  ComPtr<WebView> self = this;
  auto resume = [self] { self->run_next(); };
  if (step.verb == "navigate") {
    // The navigation starts now, but the resume is queued behind the commit that navigate posts,
    // so the next step sees the new page.
    navigate(first, second == "user");
    post(resume);
    return false;
  }
  if (step.verb == "frame") {
    auto args = make<NavigationArgs>(wide(first), second == "user");
    raise(frame_, static_cast<ICoreWebView2*>(this), args.Get());
    log_line("frame " + first + " user=" + flag(second == "user") + " cancelled=" + flag(args->cancelled()));
    return true;
  }
  // The comma operator runs the request, then reports the step as finished.
  if (step.verb == "request") return request(first), true;
  if (step.verb == "post") return message(source_, with_keys(step.rest)), true;
  if (step.verb == "post-from") return message(first, with_keys(second)), true;
  if (step.verb == "post-large" || step.verb == "post-huge") {
    std::size_t size = step.verb == "post-large" ? kLargeArgs : kHugeArgs;
    // post-large pads args with one space more than 4 MiB, and post-huge with one more than 64
    // MiB; the message carries the current key_.
    std::string args = "\"[" + std::string(size, ' ') + "]\"";
    message(source_, "{\"id\":" + first + ",\"name\":\"device_info\",\"key\":\"" + key_ + "\",\"args\":" + args + "}");
    return true;
  }
  if (step.verb == "await") {
    std::uint64_t id = std::strtoull(first.c_str(), nullptr, 10);
    // An answered id passes at once. Otherwise the step retries every kPollMs until kAwaitMs has
    // been spent (3000 retries), then logs "no answer" and moves on.
    if (answered_.count(id) || waited_ms_ >= kAwaitMs) {
      log_line((answered_.count(id) ? "answered " : "no answer ") + first);
      waited_ms_ = 0;
      return true;
    }
    waited_ms_ += kPollMs;
    // Steps back so that the same await runs again when the timer fires.
    --next_;
    later(kPollMs, resume);
    return false;
  }
  if (step.verb == "new-window") {
    auto args = make<NewWindowArgs>(wide(first), second == "user");
    raise(window_, static_cast<ICoreWebView2*>(this), args.Get());
    log_line("new-window " + first + " user=" + flag(second == "user") + " handled=" + flag(args->handled()));
    return true;
  }
  if (step.verb == "permission") {
    auto args = make<PermissionArgs>(permission_kind(first), wide(second));
    raise(permission_, static_cast<ICoreWebView2*>(this), args.Get());
    log_line("permission " + first + " " + second + " state=" + state_name(args->state()));
    return true;
  }
  if (step.verb == "pause") {
    // "pause 500" resumes after 500 ms; a missing or non-numeric value gives 0.
    later(unsigned(std::strtoul(first.c_str(), nullptr, 10)), resume);
    return false;
  }
  if (step.verb == "close") {
    log_line("close requested");
    raise(close_, static_cast<ICoreWebView2*>(this), static_cast<IUnknown*>(nullptr));
    // Returns false without scheduling a resume, so the steps after close are not run from here.
    return false;
  }
  // An unknown verb is logged and skipped, and the scenario goes on.
  log_line("unknown step " + step.verb);
  return true;
}

}  // namespace standin
