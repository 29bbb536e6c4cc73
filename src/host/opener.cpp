/*
 * The injected click script handles only unmodified primary-button clicks, or clicks with Ctrl or
 * Shift, on anchors that have an href. It acts only when the anchor targets _blank or Ctrl or
 * Shift is held, and only for http, https, mailto and tel links. Those clicks are cancelled and
 * sent to host.opener.open_url instead.
 */
#include "host/opener.h"

#include "host/page_origin.h"
#include "host/url_scope.h"
#include "json/text.h"
#include "platform/desktop.h"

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

// Returns nothing on success. A refused address and a failed desktop launch each give error text
// that quotes only the start of the address, as cut by echo_prefix.
std::optional<std::string> open_outside(std::string_view url, std::span<const std::string> scopes) {
  auto address = openable_outside(url, scopes, page_source());
  if (!address) return "url " + text::echo_prefix(url) + " is not allowed to be opened";
  if (!platform::open_with_desktop(*address)) return "no opener could be started for " + text::echo_prefix(*address);
  return std::nullopt;
}

}  // namespace tarnel::host
