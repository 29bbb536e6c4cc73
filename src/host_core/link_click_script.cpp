#include "host_core/link_click_script.h"

namespace tarnel::host {

// Runs after the page's own handlers, so a click they cancelled stays theirs.
// The user's own click on an outward link goes to the opener, whatever its
// target, since the window opens nothing outside for a navigation in the view;
// a click a script made (isTrusted false) on one goes nowhere.
const char* const kLinkClickScript = R"js(
(() => {
  if (window !== window.top) return;
  const schemes = new Set(['http:', 'https:', 'mailto:', 'tel:', 'sms:']);
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((el) => el instanceof HTMLAnchorElement && el.href);
    if (!anchor) return;
    let url;
    try { url = new URL(anchor.href); } catch { return; }
    if (!schemes.has(url.protocol) || url.origin === location.origin) return;
    event.preventDefault();
    if (!event.isTrusted) return;
    window.__TARNEL__.invoke('host.opener.open_url', { url: url.href })
      .catch((e) => console.warn('open_url:', e));
  });
})();
)js";

}  // namespace tarnel::host
