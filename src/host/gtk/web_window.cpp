#include "host/gtk/web_window.h"

#include <memory>
#include <utility>

#include "host/callback_guard.h"
#include "host_core/page_origin.h"
#include "json/text.h"
#include "platform/desktop.h"

namespace tarnel::host::gtk {
namespace {

constexpr const char* kDeliverEvent = "window.__TARNEL__.event(channel, event);";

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

WebViewWindow::WebViewWindow(const AppContext& context, const WindowConfig& config, std::vector<std::string> scripts,
                             bool automation)
    : context_(context),
      config_(config),
      scripts_(std::move(scripts)),
      automation_(automation),
      opener_(context.open_url_scopes, page_source(), platform::open_with_desktop) {}

void WebViewWindow::open(Invoke invoke) {
  session_.emplace(std::move(invoke), page_source(), BridgeTransport::webkit_reply, [this] { opener_.user_acted(); });
  WebKitWebsiteDataManager* data = persistent_data(context_.identifier);
  web_context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  if (automation_) webkit_web_context_set_automation_allowed(web_context_, TRUE);
  content_ = webkit_user_content_manager_new();
  add_scripts(content_, scripts_);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager",
                                       content_, "is-controlled-by-automation", gboolean(automation_), nullptr));
  allow_media(view_, automation_);
  choose_drawing(view_);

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

  subscribe();
  // The page loads only once its bridge script is in place.
  renew_bridge();
  webkit_web_view_load_uri(view_, page_address(page_source(), config_.url).c_str());
  gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

Result<int> WebViewWindow::run() {
  gtk_main();
  return 0;
}

// A new key for the next top-level document, in a script injected into the
// top frame alone and only on the app's own addresses.
void WebViewWindow::renew_bridge() {
  std::string source = session_->renew();
  std::string pattern = own_page_pattern(page_source());
  const char* allow[] = {pattern.c_str(), nullptr};
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  drop_bridge_script();
  bridge_script_ = script;
  webkit_user_content_manager_add_script(content_, bridge_script_);
}

void WebViewWindow::close_bridge() {
  drop_bridge_script();
  session_->close();
}

void WebViewWindow::drop_bridge_script() {
  if (!bridge_script_) return;
  webkit_user_content_manager_remove_script(content_, bridge_script_);
  webkit_user_script_unref(bridge_script_);
  bridge_script_ = nullptr;
}

void WebViewWindow::send_event(const std::string& channel, std::string json_text) {
  auto* e = new PageEvent{WEBKIT_WEB_VIEW(g_object_ref(view_)), text::valid_utf8(channel), std::move(json_text)};
  g_main_context_invoke(nullptr, event_on_main, e);
}

void WebViewWindow::set_fullscreen(bool on) {
  on ? gtk_window_fullscreen(GTK_WINDOW(window_)) : gtk_window_unfullscreen(GTK_WINDOW(window_));
}

}  // namespace tarnel::host::gtk
