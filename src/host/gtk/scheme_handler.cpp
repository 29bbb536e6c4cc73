/*
 * Serves embedded files to the web view under the app scheme: each request's address goes to
 * respond_to_address, and its answer is sent as a memory stream with status, reason and MIME type.
 * A failure anywhere finishes the request with an error instead, and the scheme is registered as
 * secure and CORS-enabled.
 */
#include "host/gtk/scheme_handler.h"

#include "host_core/asset_response.h"
#include "host/callback_guard.h"

namespace tarnel::host {
namespace {

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    // Any status other than 200 or 404 gets the server-error reason text, whatever its code.
    default: return "Internal Server Error";
  }
}

void answer(WebKitURISchemeRequest* request, AssetResponse response, bool& finished) {
  // The body moves to the heap so the GBytes points at it without a copy; its free function
  // deletes the string when the last reference goes.
  auto* body = new std::string(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, guint(response.status), reason(response.status));
  webkit_uri_scheme_response_set_content_type(reply, response.mime.c_str());
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // Set right after finishing, so the fallback never finishes the request a second time.
  finished = true;
  g_object_unref(reply);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  bool finished = false;
  guarded(
      "app scheme",
      [&] {
        const auto* files = static_cast<const std::span<const EmbeddedFile>*>(data);
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        answer(request, respond_to_address(*files, uri ? uri : ""), finished);
      },
      [&] {
        if (finished) return;
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the file could not be served");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
      });
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, std::span<const EmbeddedFile> files) {
  // A heap copy of the span, held by WebKit as user data and deleted by the destroy notify; the
  // files it views must outlive the context.
  auto* table = new std::span<const EmbeddedFile>(files);
  webkit_web_context_register_uri_scheme(context, kAppScheme, on_request, table,
                                         [](gpointer p) { delete static_cast<std::span<const EmbeddedFile>*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace tarnel::host
