#include "host/gtk/print_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel::host::gtk {
namespace {

// What the test saw: the dialog's type and title, once it was shown, and whose dialog it was.
struct Seen {
  std::string dialog;
  GMainLoop* loop;
  GtkWindow* over = nullptr;
};

// Stands in for the user: closes the print dialog once it shows.
gboolean close_shown_dialog(gpointer data) {
  auto* seen = static_cast<Seen*>(data);
  GList* all = gtk_window_list_toplevels();
  for (GList* w = all; w; w = w->next) {
    auto* widget = GTK_WIDGET(w->data);
    if (!GTK_IS_DIALOG(widget) || !gtk_widget_get_mapped(widget)) continue;
    const char* title = gtk_window_get_title(GTK_WINDOW(widget));
    seen->dialog = std::string(G_OBJECT_TYPE_NAME(widget)) + ": " + (title ? title : "");
    seen->over = gtk_window_get_transient_for(GTK_WINDOW(widget));
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    g_main_loop_quit(seen->loop);
  }
  g_list_free(all);
  return seen->dialog.empty() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean give_up(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// Needs a display: the test run gives it one of Xvfb's.
TEST(PrintDialog, APagesPrintCallOpensTheDesktopsPrintDialogOverTheWindow) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  show_print_dialogs(view, GTK_WINDOW(window));
  gtk_widget_show_all(window);
  webkit_web_view_load_html(view, "<p>report</p><script>addEventListener('load', () => setTimeout(print))</script>",
                            "about:blank");
  Seen seen{{}, g_main_loop_new(nullptr, FALSE)};
  g_timeout_add(100, close_shown_dialog, &seen);
  guint limit = g_timeout_add_seconds(60, give_up, seen.loop);
  g_main_loop_run(seen.loop);
  if (GSource* left = g_main_context_find_source_by_id(nullptr, limit)) g_source_destroy(left);
  g_main_loop_unref(seen.loop);
  EXPECT_EQ(seen.dialog.rfind("GtkPrintUnixDialog", 0), 0u) << seen.dialog;
  // The window's own dialog, kept above it, not one of its own beside it.
  EXPECT_EQ(seen.over, GTK_WINDOW(window));
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace tarnel::host::gtk
