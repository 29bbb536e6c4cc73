#include "host/bridge.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/log.h"
#include "host/page_origin.h"
#include "json/reply_text.h"

namespace tarnel::host {
namespace {

constexpr const char* kChannel = "tarnel";

// Answers come back as the text [ok, value-or-error], so that the page sees
// the command's value itself and a rejection as the plain error text.
constexpr const char* kBridgeScript = R"js(
(() => {
  if (window.__TARNEL__) return;
  const channel = window.webkit.messageHandlers.tarnel;
  const text = (e) => (e && typeof e === 'object' && 'message' in e ? String(e.message) : String(e));
  function invoke(name, args) {
    let payload;
    try {
      payload = JSON.stringify(args === undefined ? {} : args) ?? '{}';
    } catch (e) {
      return Promise.reject(text(e));
    }
    return channel.postMessage({ name: String(name), args: payload }).then(
      (answer) => {
        let parsed;
        try { parsed = JSON.parse(answer); } catch { throw 'malformed answer from the host'; }
        if (parsed[0] === true) return parsed[1];
        throw parsed[1];
      },
      (e) => { throw text(e); });
  }
  Object.defineProperty(window, '__TARNEL__', { value: Object.freeze({ invoke }) });
})();
)js";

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

struct BridgeData {
  WebKitWebView* view;
  app::CommandTable* table;
};

// With its full length: a name with a NUL inside is not the name before it.
std::string string_property(JSCValue* object, const char* name) {
  JSCValue* v = jsc_value_object_get_property(object, name);
  std::string out;
  if (v && jsc_value_is_string(v)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(v);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    if (data) out.assign(data, size);
    g_bytes_unref(bytes);
  }
  if (v) g_object_unref(v);
  return out;
}

void take_call(BridgeData* bridge, JSCValue* message, const std::shared_ptr<BridgeReply>& answer) {
  const char* uri = webkit_web_view_get_uri(bridge->view);
  if (!uri || !is_own_page(page_source(), uri)) return answer->reject("calls are taken only from the application's own page");
  if (!jsc_value_is_object(message)) return answer->reject("malformed call");
  std::string name = string_property(message, "name");
  std::string args = string_property(message, "args");
  bridge->table->invoke(name, args.empty() ? "{}" : args, answer);
}

// Nothing may unwind into WebKit: a failure is logged and the call refused.
gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  std::shared_ptr<BridgeReply> answer;
  try {
    answer = std::make_shared<BridgeReply>(reply, jsc_value_get_context(message));
    take_call(static_cast<BridgeData*>(data), message, answer);
  } catch (const std::exception& e) {
    core::log_failure("bridge", e.what());
    if (answer) answer->reject("the call failed in the host");
  } catch (...) {
    core::log_failure("bridge", "unknown exception");
    if (answer) answer->reject("the call failed in the host");
  }
  return TRUE;
}

}  // namespace

void install_bridge(WebKitUserContentManager* content, WebKitWebView* view, app::CommandTable& table) {
  auto* data = new BridgeData{view, &table};
  g_signal_connect_data(content, "script-message-with-reply-received::tarnel", G_CALLBACK(on_message), data,
                        [](gpointer p, GClosure*) { delete static_cast<BridgeData*>(p); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kChannel, nullptr);
  WebKitUserScript* script =
      webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace tarnel::host
