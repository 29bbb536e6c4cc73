#pragma once
// The page's window.print() in the desktop's print dialog, where the user
// picks a printer or saves the page as a PDF file.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace tarnel::host::gtk {

// Every print request of `view` from now on gets the dialog, over `parent`.
void show_print_dialogs(WebKitWebView* view, GtkWindow* parent);

}  // namespace tarnel::host::gtk
