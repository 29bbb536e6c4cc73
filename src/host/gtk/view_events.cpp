// What the web view's signals ask of the window, each handed to the host
// core's decision: the embedded files, the bridge's messages, navigation,
// new windows, the user's presses, printing and permissions. Each refuses
// what it was asked when its body fails: a navigation is ignored, no window
// is made, a permission is denied.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "host/callback_guard.h"
#include "host/gtk/print_dialog.h"
#include "host/gtk/script_message.h"
#include "host/gtk/web_window.h"
#include "host_core/asset_response.h"
#include "host_core/page_origin.h"
#include "host_core/permission_policy.h"

namespace tarnel::host::gtk {
namespace {

// The scheme of the origin the embedded files are served at (host_core/app_address.h).
constexpr const char* kAppScheme = "tarnel";

constexpr const char* kChannel = "tarnel";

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

// A call's answer: WebKit objects are touched on the main thread only,
// whichever thread answers.
class BridgeReply final : public core::Reply {
 public:
  BridgeReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : pending_(new Pending{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(context))}) {}
  ~BridgeReply() override {
    if (pending_) g_main_context_invoke(nullptr, release_on_main, pending_);
  }

 protected:
  void deliver(bool ok, std::string text) override {
    auto* d = new Delivery{std::exchange(pending_, nullptr), reply_envelope(ok, text)};
    g_main_context_invoke(nullptr, send_on_main, d);
  }

 private:
  Pending* pending_;
};

PermissionKind kind_of(WebKitPermissionRequest* request) {
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    return webkit_user_media_permission_is_for_display_device(media) ? PermissionKind::screen_capture
                                                                     : PermissionKind::camera_or_microphone;
  }
  if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) return PermissionKind::device_list;
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return PermissionKind::clipboard_read;
  return PermissionKind::other;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Internal Server Error";
  }
}

void answer(WebKitURISchemeRequest* request, AssetResponse response, bool& finished) {
  auto* body = new std::string(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, guint(response.status), reason(response.status));
  webkit_uri_scheme_response_set_content_type(reply, response.mime.c_str());
  webkit_uri_scheme_request_finish_with_response(request, reply);
  finished = true;
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

struct ViewEvents {
  static void scheme_request(WebKitURISchemeRequest* request, gpointer self) {
    static_cast<WebViewWindow*>(self)->serve(request);
  }

  static gboolean message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                          gpointer self) {
    static_cast<WebViewWindow*>(self)->take_message(message, reply);
    return TRUE;
  }

  // Started is the first the host hears of a new document: its script gets a new key.
  static void load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_STARTED) return;
    auto* w = static_cast<WebViewWindow*>(self);
    guarded("bridge", [&] { w->renew_bridge(); }, [&] { w->close_bridge(); });
  }

  static gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                gpointer self) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    bool decided = false;
    return guarded(
        "navigation",
        [&]() -> gboolean {
          auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
          auto kind = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION ? NavigationKind::in_view
                                                                             : NavigationKind::new_window;
          if (static_cast<WebViewWindow*>(self)->stays(webkit_navigation_policy_decision_get_navigation_action(nav),
                                                       kind))
            return FALSE;
          webkit_policy_decision_ignore(decision);
          decided = true;
          return TRUE;
        },
        [&]() -> gboolean {
          if (!decided) webkit_policy_decision_ignore(decision);
          return TRUE;
        });
  }

  // window.open comes here without a policy decision: the app never gets a second window.
  static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    guarded("new window", [&] { static_cast<WebViewWindow*>(self)->stays(action, NavigationKind::new_window); });
    return nullptr;
  }

  // The user's own presses as GTK hands them to the view: with the bridge
  // script's word of the page's trusted presses (which is all a driven
  // window's synthesised input gives), the actions that may open an address
  // outside. The view still handles each.
  static gboolean button_pressed(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->type == GDK_BUTTON_PRESS)
      guarded("input", [&] { static_cast<WebViewWindow*>(self)->opener_.user_acted(); });
    return FALSE;
  }

  static gboolean key_pressed(GtkWidget*, GdkEventKey*, gpointer self) {
    guarded("input", [&] { static_cast<WebViewWindow*>(self)->opener_.user_acted(); });
    return FALSE;
  }

  // Decided here, never by a prompt: the app's own page gets what its tests use, anything else is denied.
  static gboolean permission(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
    bool decided = false;
    return guarded(
        "permission",
        [&]() -> gboolean {
          const char* uri = webkit_web_view_get_uri(view);
          bool allow = grants_permission(page_source(), kind_of(request), uri ? uri : "");
          decided = true;
          allow ? webkit_permission_request_allow(request) : webkit_permission_request_deny(request);
          return TRUE;
        },
        [&]() -> gboolean {
          if (!decided) webkit_permission_request_deny(request);
          return TRUE;
        });
  }

  static void close(WebKitWebView*, gpointer self) {
    guarded("close", [&] { gtk_widget_destroy(static_cast<WebViewWindow*>(self)->window_); });
  }

  static void destroy(GtkWidget*, gpointer) {
    guarded("destroy", [] { gtk_main_quit(); });
  }

  static WebKitWebView* automation_view(WebKitAutomationSession*, gpointer self) {
    return static_cast<WebViewWindow*>(self)->view_;
  }

  static void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    guarded("automation", [&] {
      auto* w = static_cast<WebViewWindow*>(self);
      WebKitApplicationInfo* info = webkit_application_info_new();
      webkit_application_info_set_name(info, w->context_.product_name.c_str());
      unsigned major = 0, minor = 0, micro = 0;
      std::sscanf(w->context_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
      webkit_application_info_set_version(info, guint64(major), guint64(minor), guint64(micro));
      webkit_automation_session_set_application_info(session, info);
      webkit_application_info_unref(info);
      g_signal_connect(session, "create-web-view", G_CALLBACK(automation_view), self);
    });
  }
};

void WebViewWindow::subscribe() {
  webkit_web_context_register_uri_scheme(web_context_, kAppScheme, ViewEvents::scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
  if (automation_)
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(ViewEvents::automation_started), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(ViewEvents::decide_policy), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(ViewEvents::permission), this);
  g_signal_connect(view_, "create", G_CALLBACK(ViewEvents::create), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(ViewEvents::button_pressed), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(ViewEvents::key_pressed), this);
  show_print_dialogs(view_, GTK_WINDOW(window_));
  g_signal_connect(view_, "close", G_CALLBACK(ViewEvents::close), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(ViewEvents::destroy), this);
  g_signal_connect(content_, "script-message-with-reply-received::tarnel", G_CALLBACK(ViewEvents::message), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(ViewEvents::load_changed), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kChannel, nullptr);
}

void WebViewWindow::serve(WebKitURISchemeRequest* request) {
  bool finished = false;
  guarded(
      "app scheme",
      [&] {
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        answer(request, respond_to_address(context_.assets, uri ? uri : ""), finished);
      },
      [&] {
        if (finished) return;
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the file could not be served");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
      });
}

void WebViewWindow::take_message(JSCValue* message, WebKitScriptMessageReply* reply) {
  std::shared_ptr<BridgeReply> answer;
  guarded(
      "bridge",
      [&] {
        answer = std::make_shared<BridgeReply>(reply, jsc_value_get_context(message));
        auto call = read_script_message(message);
        if (!call) return answer->reject(kCallRefused);
        const char* uri = webkit_web_view_get_uri(view_);
        session_->take(*call, uri ? uri : "", answer);
      },
      [&] {
        if (answer) answer->reject("the call failed in the host");
        else webkit_script_message_reply_return_error_message(reply, "the call failed in the host");
      });
}

// WebKit does not say which frame a navigation in the view is for, so none
// counts as the top frame's: the link script hands the top frame's link
// clicks to open_url, and a frame (whose loads a click's handler may make)
// never opens anything outside. A new window is a top-level one.
bool WebViewWindow::stays(WebKitNavigationAction* action, NavigationKind kind) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  NavigationStart start{kind == NavigationKind::new_window, webkit_navigation_action_is_user_gesture(action) != FALSE};
  return opener_.navigate(uri ? uri : "", kind, start);
}

}  // namespace tarnel::host::gtk
