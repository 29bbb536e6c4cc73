#include "host/gtk/web_window.h"

#include <cstdio>

#include "host/callback_guard.h"
#include "host_core/navigation.h"
#include "host_core/page_origin.h"
#include "host_core/permission_policy.h"
#include "host/gtk/scheme_handler.h"

namespace tarnel::host {
namespace {

// Local storage and caches are kept per user, so they survive a restart.
WebKitWebsiteDataManager* persistent_data(const std::string& identifier) {
  std::string data = std::string(g_get_user_data_dir()) + "/" + identifier;
  std::string cache = std::string(g_get_user_cache_dir()) + "/" + identifier;
  return webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                         cache.c_str(), nullptr);
}

void add_scripts(WebKitUserContentManager* content, const std::vector<std::string>& scripts) {
  for (const auto& source : scripts) {
    WebKitUserScript* s = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, s);
    webkit_user_script_unref(s);
  }
}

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

// Camera and microphone for the hands-on tests; capture itself needs GStreamer's elements at run time.
void allow_media(WebKitWebView* view, bool mock_devices) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_media_stream(settings, TRUE);
  webkit_settings_set_enable_webaudio(settings, TRUE);
  // Synthetic camera and microphone for the window's tests under Xvfb; never in a normal run.
  webkit_settings_set_enable_mock_capture_devices(settings, mock_devices ? TRUE : FALSE);
}

// Compositing draws the page through OpenGL. Without a GPU (no render node, or software GL asked for)
// that OpenGL is a software rasteriser, and drawing each live update through it costs the idle web
// process nearly twice the processor time of WebKit's plain drawing, so the page is drawn plainly there.
bool has_gpu() {
  const char* software = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && std::string_view(software) != "0") return false;
  GDir* dir = g_dir_open("/dev/dri", 0, nullptr);
  if (!dir) return false;
  bool found = false;
  while (const char* name = g_dir_read_name(dir)) found = found || g_str_has_prefix(name, "renderD");
  g_dir_close(dir);
  return found;
}

void choose_drawing(WebKitWebView* view) {
  if (!has_gpu())
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace

// Each refuses what it was asked when its body fails: a navigation is ignored,
// no window is made.
struct WindowSignals {
  static gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                gpointer self) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    bool decided = false;
    return guarded(
        "navigation",
        [&]() -> gboolean {
          auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
          auto* w = static_cast<WebWindow*>(self);
          auto kind = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION ? NavigationKind::in_view
                                                                             : NavigationKind::new_window;
          NavigationDecision next = w->decide(webkit_navigation_policy_decision_get_navigation_action(nav), kind);
          if (next.stay) return FALSE;
          webkit_policy_decision_ignore(decision);
          decided = true;
          if (next.open_outside && w->options_.open_outside) w->options_.open_outside(*next.open_outside);
          return TRUE;
        },
        [&]() -> gboolean {
          if (!decided) webkit_policy_decision_ignore(decision);
          return TRUE;
        });
  }

  // window.open comes here without a policy decision: the app never gets a second window.
  static GtkWidget* create(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    guarded("new window", [&] {
      auto* w = static_cast<WebWindow*>(self);
      NavigationDecision next = w->decide(action, NavigationKind::new_window);
      if (next.open_outside && w->options_.open_outside) w->options_.open_outside(*next.open_outside);
    });
    return nullptr;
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
    guarded("close", [&] { gtk_widget_destroy(static_cast<WebWindow*>(self)->window_); });
  }

  static void destroy(GtkWidget*, gpointer) {
    guarded("destroy", [] { gtk_main_quit(); });
  }

  static WebKitWebView* automation_view(WebKitAutomationSession*, gpointer self) {
    return static_cast<WebWindow*>(self)->view_;
  }

  static void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    guarded("automation", [&] {
      auto* w = static_cast<WebWindow*>(self);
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

WebWindow::WebWindow(const AppContext& context, const WindowConfig& config, WindowOptions options)
    : context_(context), config_(config), options_(std::move(options)) {
  WebKitWebsiteDataManager* data = persistent_data(context.identifier);
  web_context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  register_app_scheme(web_context_, context.assets);
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(WindowSignals::automation_started), this);
  }
  content_ = webkit_user_content_manager_new();
  add_scripts(content_, options_.scripts);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                       content_, "is-controlled-by-automation", gboolean(options_.automation),
                                       nullptr));
  allow_media(view_, options_.automation);
  choose_drawing(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(WindowSignals::decide_policy), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(WindowSignals::permission), this);
  g_signal_connect(view_, "create", G_CALLBACK(WindowSignals::create), this);
  g_signal_connect(view_, "close", G_CALLBACK(WindowSignals::close), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), config_.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), config_.width, config_.height);
  GdkGeometry hints{};
  hints.min_width = config_.min_width;
  hints.min_height = config_.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), config_.resizable);
  gtk_window_set_position(GTK_WINDOW(window_), config_.center ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(WindowSignals::destroy), this);
}

// WebKit does not say which frame an action is for: the gesture decides, and
// a frame holds only what stays inside, since its outside loads have none.
NavigationDecision WebWindow::decide(WebKitNavigationAction* action, NavigationKind kind) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view address = uri ? uri : "";
  NavigationStart start{true, webkit_navigation_action_is_user_gesture(action) != FALSE};
  NavigationDecision next = decide_navigation(page_source(), address, kind, start, context_.open_url_scopes);
  refused_.note(next, address);
  return next;
}

void WebWindow::show() {
  webkit_web_view_load_uri(view_, page_address(page_source(), config_.url).c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void WebWindow::set_fullscreen(bool on) {
  on ? gtk_window_fullscreen(GTK_WINDOW(window_)) : gtk_window_unfullscreen(GTK_WINDOW(window_));
}

}  // namespace tarnel::host
