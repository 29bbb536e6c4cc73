#include "host/bridge.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/args.h"
#include "host/callback_guard.h"
#include "host/page_key.h"
#include "host/page_origin.h"
#include "host/script_call.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

constexpr const char* kChannel = "tarnel";

// Answers come back as the text [ok, value-or-error], so that the page sees
// the command's value itself and a rejection as the plain error text.
// The key lives only in this closure, and the channel's postMessage is taken
// before any of the page's own scripts run, so no other script can post with it.
// A call given a listener names it to the host by a random token in its
// onEvent argument; the host hands it events through event() until the call
// is answered. Tokens are random so that a reloaded page never gets the
// events of a call made by the page before it.
constexpr std::string_view kBridgeScriptHead = R"js(
(() => {
  if (window.__TARNEL__) return;
  const key = ')js";
constexpr std::string_view kBridgeScriptTail = R"js(';
  const channel = window.webkit.messageHandlers.tarnel;
  const post = channel.postMessage.bind(channel);
  const listeners = new Map();
  const text = (e) => (e && typeof e === 'object' && 'message' in e ? String(e.message) : String(e));
  const token = () => Array.from(crypto.getRandomValues(new Uint8Array(16)),
    (b) => b.toString(16).padStart(2, '0')).join('');
  function invoke(name, args, onEvent) {
    let payload;
    let listener = null;
    try {
      let body = args === undefined ? {} : args;
      if (typeof onEvent === 'function') {
        listener = token();
        listeners.set(listener, onEvent);
        body = { ...body, onEvent: listener };
      }
      payload = JSON.stringify(body) ?? '{}';
    } catch (e) {
      listeners.delete(listener);
      return Promise.reject(text(e));
    }
    return post({ name: String(name), args: payload, key }).then(
      (answer) => {
        let parsed;
        try { parsed = JSON.parse(answer); } catch { throw 'malformed answer from the host'; }
        if (parsed[0] === true) return parsed[1];
        throw parsed[1];
      },
      (e) => { throw text(e); }).finally(() => listeners.delete(listener));
  }
  function event(name, data) {
    const listener = listeners.get(name);
    if (!listener) return;
    let parsed;
    try { parsed = JSON.parse(data); } catch { return; }
    try { listener(parsed); } catch (e) { setTimeout(() => { throw e; }); }
  }
  Object.defineProperty(window, '__TARNEL__', { value: Object.freeze({ invoke, event }) });
})();
)js";

constexpr const char* kDeliverEvent = "window.__TARNEL__.event(channel, event);";

constexpr const char* kRefused = "calls are taken only from the application's own page";

struct Pending {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

struct Delivery {
  Pending* pending;
  std::string answer;
};

void release(Pending* p) {
  webkit_script_message_reply_unref(p->reply);
  g_object_unref(p->context);
  delete p;
}

gboolean send_on_main(gpointer data) {
  std::unique_ptr<Delivery> d(static_cast<Delivery*>(data));
  JSCValue* value = jsc_value_new_string(d->pending->context, d->answer.c_str());
  webkit_script_message_reply_return_value(d->pending->reply, value);
  g_object_unref(value);
  release(d->pending);
  return G_SOURCE_REMOVE;
}

gboolean release_on_main(gpointer data) {
  release(static_cast<Pending*>(data));
  return G_SOURCE_REMOVE;
}

std::string envelope(bool ok, const std::string& text) {
  if (ok) return "[true," + text + "]";
  return json::reply_text(Json::array({false, text}));
}

// WebKit objects are touched on the main thread only, whichever thread answers.
class BridgeReply final : public core::Reply {
 public:
  BridgeReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : pending_(new Pending{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(context))}) {}
  ~BridgeReply() override {
    if (pending_) g_main_context_invoke(nullptr, release_on_main, pending_);
  }

 protected:
  void deliver(bool ok, std::string text) override {
    auto* d = new Delivery{std::exchange(pending_, nullptr), envelope(ok, text)};
    g_main_context_invoke(nullptr, send_on_main, d);
  }

 private:
  Pending* pending_;
};

// The bridge script of the current page load and the key it holds. The key
// of the load before stays good until the new one is first seen, in case a
// load began before its script was replaced.
class Bridge {
 public:
  Bridge(WebKitUserContentManager* content, WebKitWebView* view, app::CommandTable& table)
      : content_(content), view_(view), table_(table) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  ~Bridge() {
    if (script_) webkit_user_script_unref(script_);
  }

  // A new key and the script that holds it, for the next document of the top frame.
  void renew() {
    std::string key = fresh_page_key();
    std::string source = std::string(kBridgeScriptHead) + key + std::string(kBridgeScriptTail);
    std::string pattern = own_page_pattern(page_source());
    const char* allow[] = {pattern.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    drop_script();
    script_ = script;
    webkit_user_content_manager_add_script(content_, script_);
    prior_key_ = std::exchange(key_, std::move(key));
  }

  // Nothing is left that a page could call with.
  void close() {
    drop_script();
    key_.clear();
    prior_key_.clear();
  }

  void take(JSCValue* message, const std::shared_ptr<BridgeReply>& answer) {
    auto call = read_script_call(message);
    if (!call || !call->key || !known_key(*call->key)) return answer->reject(kRefused);
    const char* uri = webkit_web_view_get_uri(view_);
    if (!uri || !is_own_page(page_source(), uri)) return answer->reject(kRefused);
    if (call->args_too_large) return answer->reject(core::args_too_large_text(text::echo_prefix(call->name)));
    table_.invoke(call->name, call->args.empty() ? "{}" : call->args, answer);
  }

 private:
  void drop_script() {
    if (!script_) return;
    webkit_user_content_manager_remove_script(content_, script_);
    webkit_user_script_unref(script_);
    script_ = nullptr;
  }

  bool known_key(std::string_view given) {
    if (same_page_key(key_, given)) {
      prior_key_.clear();
      return true;
    }
    return same_page_key(prior_key_, given);
  }

  WebKitUserContentManager* content_;
  WebKitWebView* view_;
  app::CommandTable& table_;
  WebKitUserScript* script_ = nullptr;
  std::string key_;
  std::string prior_key_;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  std::shared_ptr<BridgeReply> answer;
  return guarded(
      "bridge",
      [&] {
        answer = std::make_shared<BridgeReply>(reply, jsc_value_get_context(message));
        static_cast<Bridge*>(data)->take(message, answer);
        return TRUE;
      },
      [&] {
        if (answer) answer->reject("the call failed in the host");
        else webkit_script_message_reply_return_error_message(reply, "the call failed in the host");
        return TRUE;
      });
}

// Started is the first the host hears of a new document: its script gets a new key.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_STARTED) return;
  auto* bridge = static_cast<Bridge*>(data);
  guarded("bridge", [&] { bridge->renew(); }, [&] { bridge->close(); });
}

struct PageEvent {
  WebKitWebView* view;
  std::string channel;
  std::string json;
};

void deliver_event(const PageEvent& e) {
  const char* uri = webkit_web_view_get_uri(e.view);
  if (!uri || !is_own_page(page_source(), uri)) return;
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "channel", g_variant_new_string(e.channel.c_str()));
  g_variant_builder_add(&args, "{sv}", "event", g_variant_new_string(e.json.c_str()));
  webkit_web_view_call_async_javascript_function(e.view, kDeliverEvent, -1, g_variant_builder_end(&args), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

gboolean event_on_main(gpointer data) {
  std::unique_ptr<PageEvent> e(static_cast<PageEvent*>(data));
  guarded("bridge event", [&] { deliver_event(*e); });
  g_object_unref(e->view);
  return G_SOURCE_REMOVE;
}

}  // namespace

void send_page_event(WebKitWebView* view, const std::string& channel, std::string json_text) {
  auto* e = new PageEvent{WEBKIT_WEB_VIEW(g_object_ref(view)), text::valid_utf8(channel), std::move(json_text)};
  g_main_context_invoke(nullptr, event_on_main, e);
}

void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, app::CommandTable& table) {
  auto* bridge = new Bridge(content, view, table);
  // The view keeps its content manager alive, so the bridge outlives the view's signals.
  g_signal_connect_data(content, "script-message-with-reply-received::tarnel", G_CALLBACK(on_message), bridge,
                        [](gpointer p, GClosure*) { delete static_cast<Bridge*>(p); }, GConnectFlags(0));
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), bridge);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannel, nullptr);
  bridge->renew();
}

}  // namespace tarnel::host
