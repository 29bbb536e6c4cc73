#include "host/gtk/print_dialog.h"

#include <string>

#include "core/log.h"
#include "host/callback_guard.h"

namespace tarnel::host::gtk {
namespace {

constexpr guint kLookEveryMs = 100;

GtkWidget* shown_print_dialog() {
  GList* all = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = all; w && !found; w = w->next) {
    auto* widget = GTK_WIDGET(w->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_mapped(widget) &&
        std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkPrintUnixDialog")
      found = widget;
  }
  g_list_free(all);
  return found;
}

gboolean close_when_shown(gpointer) {
  return guarded(
      "print",
      []() -> gboolean {
        GtkWidget* dialog = shown_print_dialog();
        if (!dialog) return G_SOURCE_CONTINUE;
        const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
        core::log_line(std::string("print dialog shown: ") + (title ? title : ""));
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
      },
      []() -> gboolean { return G_SOURCE_REMOVE; });
}

}  // namespace

void run_print_dialog(WebKitPrintOperation* operation, GtkWindow* parent, bool automation) {
  guint watch = automation ? g_timeout_add(kLookEveryMs, close_when_shown, nullptr) : 0;
  webkit_print_operation_run_dialog(operation, parent);
  if (GSource* left = watch ? g_main_context_find_source_by_id(nullptr, watch) : nullptr) g_source_destroy(left);
}

}  // namespace tarnel::host::gtk
