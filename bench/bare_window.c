/* The floor the window is measured against: a bare GTK + WebKitGTK window
 * serving one tiny page from a custom scheme, which redraws one figure every
 * 2 s. Driven like the program (--automation), by bench/startup.mjs and
 * bench/idle.mjs with --bare; built by them with the system's compiler. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <string.h>

static const char kPage[] =
    "<!doctype html><html><head><meta charset=utf-8><title>bare</title></head><body>"
    "<p id=f>0</p><script>window.__TARNEL__ = {};"
    "let n = 0; setInterval(() => { document.getElementById('f').textContent = String(++n); }, 2000);"
    "</script></body></html>";

static WebKitWebView *view;

/* BARE_PAGE names a file served instead: bench/idle.mjs --copy has the program's own page drawn
 * and changed here, without the program. */
static void serve(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *file = g_getenv("BARE_PAGE");
  gchar *page = NULL;
  gsize length = 0;
  if (!file || !g_file_get_contents(file, &page, &length, NULL)) {
    page = g_strdup(kPage);
    length = strlen(kPage);
  }
  GInputStream *stream = g_memory_input_stream_new_from_data(page, (gssize)length, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)length, "text/html");
  g_object_unref(stream);
}

static WebKitWebView *automation_view(WebKitAutomationSession *session, gpointer unused) {
  (void)session;
  (void)unused;
  return view;
}

static void automation_started(WebKitWebContext *context, WebKitAutomationSession *session, gpointer unused) {
  (void)context;
  (void)unused;
  g_signal_connect(session, "create-web-view", G_CALLBACK(automation_view), NULL);
}

int main(int argc, char **argv) {
  gboolean automation = argc > 1 && strcmp(argv[1], "--automation") == 0;
  gtk_init(&argc, &argv);
  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "bare", serve, NULL, NULL);
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), NULL);
  }
  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation",
                                      automation, NULL));
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1100, 720);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(view, "bare://app/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
