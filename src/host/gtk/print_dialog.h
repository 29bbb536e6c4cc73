#pragma once
// The page's window.print() in the desktop's print dialog, where the user
// picks a printer or saves the page as a PDF file.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace tarnel::host::gtk {

// Returns when the dialog is closed. Under automation the dialog is closed
// as soon as it shows, and its showing is logged, so no test waits on a user.
void run_print_dialog(WebKitPrintOperation* operation, GtkWindow* parent, bool automation);

}  // namespace tarnel::host::gtk
