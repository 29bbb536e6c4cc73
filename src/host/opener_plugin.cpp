/*
 * Turns the page's outward link clicks into a host command. The click script cancels the click and
 * invokes host.opener.open_url. That command checks the address against the context's open_url
 * scopes and the page source, then hands the address openable_outside returns to the host
 * environment's opener.
 */
#include "host/opener_plugin.h"

#include "core/args.h"
#include "host/url_scope.h"

namespace tarnel::host {
namespace {

// Runs after the page's own handlers, so a click they cancelled stays theirs.
constexpr const char* kLinkClickScript = R"js(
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

// The address handed to the environment is the one openable_outside returns, not the raw argument.
// A refusal quotes the whole requested url. A failed launch passes the environment's own text
// through unchanged.
Result<Json> open_url(const SortedJson& args, const AppContext& context, HostEnvironment& env) {
  auto url = core::Args("host.opener.open_url", args).text("url");
  if (!url) return Error{url.error()};
  auto address = openable_outside(*url, context.open_url_scopes, page_source());
  if (!address) return Error{"url " + *url + " is not allowed to be opened"};
  if (auto failure = env.open_external(*address)) return Error{*failure};
  return Json(nullptr);
}

}  // namespace

// Bundles the name "opener", the one click script and the single command this plugin adds.
Plugin opener_plugin() { return {"opener", {kLinkClickScript}, {{"host.opener.open_url", open_url}}}; }

}  // namespace tarnel::host
