/*
 * Joins WebKit's script-message channel to the bridge session. Each page load gets a new top-frame
 * user script from the session, limited to the app's own address pattern, and each message is
 * parsed and handed to the session with the view's address and a BridgeReply. That reply holds
 * WebKit's reply and script context until it answers or is destroyed, and page events take the
 * same route to the main thread.
 */
#include "host/gtk/bridge.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host/callback_guard.h"
#include "host_core/bridge_session.h"
#include "host_core/page_origin.h"
#include "host/gtk/script_message.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

constexpr const char* kChannel = "tarnel";

// WebKit runs this as a function body whose parameters are the channel and event keys passed by
// deliver_event.
constexpr const char* kDeliverEvent = "window.__TARNEL__.event(channel, event);";

// One reference each to the reply and the script context, given up only through release.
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

// Owns the Delivery and its Pending: the answer goes to the page as a JavaScript string, then both
// references are dropped.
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

// WebKit objects are touched on the main thread only, whichever thread answers.
class BridgeReply final : public core::Reply {
 public:
  BridgeReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : pending_(new Pending{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(context))}) {}
  ~BridgeReply() override {
    // Destroyed without an answer: the references are still released.
    if (pending_) g_main_context_invoke(nullptr, release_on_main, pending_);
  }

 protected:
  void deliver(bool ok, std::string text) override {
    // exchange leaves pending_ null, so the destructor no longer releases what send_on_main now
    // owns.
    auto* d = new Delivery{std::exchange(pending_, nullptr), reply_envelope(ok, text)};
    // Runs at once when this thread owns the default main context, otherwise is queued to the main
    // loop.
    g_main_context_invoke(nullptr, send_on_main, d);
  }

 private:
  Pending* pending_;
};

// The WebKit side of the session: the user script that carries the key.
class Bridge {
 public:
  Bridge(WebKitUserContentManager* content, WebKitWebView* view, Invoke invoke)
      : content_(content), view_(view), session_(std::move(invoke), page_source(), BridgeTransport::webkit_reply) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  ~Bridge() {
    if (script_) webkit_user_script_unref(script_);
  }

  void renew() {
    std::string source = session_.renew();
    // The allow list, ended by a null as WebKit requires, keeps injection to addresses matching
    // the app's own pattern.
    std::string pattern = own_page_pattern(page_source());
    const char* allow[] = {pattern.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    // The old script goes only once the new one exists; an earlier throw reaches on_load_changed,
    // whose fallback closes the bridge.
    drop_script();
    script_ = script;
    webkit_user_content_manager_add_script(content_, script_);
  }

  void close() {
    drop_script();
    session_.close();
  }

  void take(JSCValue* message, const std::shared_ptr<BridgeReply>& answer) {
    // A message that cannot be read is refused here.
    auto call = read_script_call(message);
    if (!call) return answer->reject(kCallRefused);
    const char* uri = webkit_web_view_get_uri(view_);
    session_.take(*call, uri ? uri : "", answer);
  }

 private:
  void drop_script() {
    if (!script_) return;
    webkit_user_content_manager_remove_script(content_, script_);
    webkit_user_script_unref(script_);
    script_ = nullptr;
  }

  WebKitUserContentManager* content_;
  WebKitWebView* view_;
  BridgeSession session_;
  WebKitUserScript* script_ = nullptr;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  // Outside the body so the fallback can reject through it once made; otherwise WebKit's reply
  // gets the error directly.
  std::shared_ptr<BridgeReply> answer;
  return guarded(
      "bridge",
      [&] {
        answer = std::make_shared<BridgeReply>(reply, jsc_value_get_context(message));
        static_cast<Bridge*>(data)->take(message, answer);
        // TRUE tells WebKit the reply will be answered, now or later.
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
  // Only the start swaps the script, so the new key is ready before that document runs.
  if (event != WEBKIT_LOAD_STARTED) return;
  auto* bridge = static_cast<Bridge*>(data);
  // A failed renewal closes the bridge instead of keeping the old key.
  guarded("bridge", [&] { bridge->renew(); }, [&] { bridge->close(); });
}

struct PageEvent {
  WebKitWebView* view;
  std::string channel;
  std::string json;
};

void deliver_event(const PageEvent& e) {
  const char* uri = webkit_web_view_get_uri(e.view);
  // Dropped once the view has left the app's own page.
  if (!uri || !is_own_page(page_source(), uri)) return;
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "channel", g_variant_new_string(e.channel.c_str()));
  g_variant_builder_add(&args, "{sv}", "event", g_variant_new_string(e.json.c_str()));
  // No cancellable or callback, so the result and any script error go unseen.
  webkit_web_view_call_async_javascript_function(e.view, kDeliverEvent, -1, g_variant_builder_end(&args), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

gboolean event_on_main(gpointer data) {
  std::unique_ptr<PageEvent> e(static_cast<PageEvent*>(data));
  guarded("bridge event", [&] { deliver_event(*e); });
  // Releases the view reference from send_page_event, even when delivery threw.
  g_object_unref(e->view);
  return G_SOURCE_REMOVE;
}

}  // namespace

void send_page_event(WebKitWebView* view, const std::string& channel, std::string json_text) {
  // GVariant strings must be valid UTF-8, hence the channel check; the view reference keeps the
  // view alive until delivery.
  auto* e = new PageEvent{WEBKIT_WEB_VIEW(g_object_ref(view)), text::valid_utf8(channel), std::move(json_text)};
  g_main_context_invoke(nullptr, event_on_main, e);
}

void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, Invoke invoke) {
  // Freed by the destroy notify below when the message handler is disconnected, never by this
  // function.
  auto* bridge = new Bridge(content, view, std::move(invoke));
  // The view keeps its content manager alive, so the bridge outlives the view's signals.
  g_signal_connect_data(content, "script-message-with-reply-received::tarnel", G_CALLBACK(on_message), bridge,
                        [](gpointer p, GClosure*) { delete static_cast<Bridge*>(p); }, GConnectFlags(0));
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), bridge);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannel, nullptr);
  bridge->renew();
}

}  // namespace tarnel::host
