#include "host/opener.h"

#include <gio/gio.h>

#include "host/page_origin.h"
#include "host/url_scope.h"
#include "json/text.h"

namespace tarnel::host {

// Runs after the page's own handlers, so a click they cancelled stays theirs.
const char* const kLinkClickScript = R"js(
(() => {
  const schemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((el) => el instanceof HTMLAnchorElement && el.href);
    if (!anchor) return;
    if (anchor.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try { url = new URL(anchor.href); } catch { return; }
    if (!schemes.has(url.protocol)) return;
    event.preventDefault();
    window.__TARNEL__.invoke('host.opener.open_url', { url: url.href })
      .catch((e) => console.warn('open_url:', e));
  });
})();
)js";

std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes) {
  auto address = openable_outside(url, scopes, page_source());
  if (!address) return "url " + text::echo_prefix(url) + " is not allowed to be opened";
  return launch_default_handler(*address);
}

std::optional<std::string> launch_default_handler(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return std::nullopt;
  std::string text = error ? error->message : "no handler for " + text::echo_prefix(url);
  if (error) g_error_free(error);
  return text;
}

}  // namespace tarnel::host
