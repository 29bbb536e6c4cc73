#include "host_core/link_click_script.h"

namespace tarnel::host {

// Runs after the page's own handlers, so a click they cancelled stays theirs.
const char* const kLinkClickScript = R"js(
(() => {
  if (window !== window.top) return;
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

}  // namespace tarnel::host
