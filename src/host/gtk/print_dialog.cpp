#include "host/gtk/print_dialog.h"

#include "host/callback_guard.h"

namespace tarnel::host::gtk {
namespace {

// Returns when the dialog is closed; WebKit prints or writes the file as the user chose.
gboolean print(WebKitWebView*, WebKitPrintOperation* operation, gpointer parent) {
  guarded("print", [&] { webkit_print_operation_run_dialog(operation, GTK_WINDOW(parent)); });
  return TRUE;
}

}  // namespace

void show_print_dialogs(WebKitWebView* view, GtkWindow* parent) {
  g_signal_connect(view, "print", G_CALLBACK(print), parent);
}

}  // namespace tarnel::host::gtk
