#include "host_core/bridge_script.h"

#include "core/args.h"
#include "host_core/bridge_session.h"
#include "json/json.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

// Answers come back as the text [ok, value-or-error], so that the page sees
// the command's value itself and a rejection as the plain error text.
// The key lives only in this closure, and the channel's postMessage is taken
// before any of the page's own scripts run, so no other script can post with it.
// A call given a listener names it to the host by a random token in its
// onEvent argument; the host hands it events through event() until the call
// is answered. Tokens are random so that a reloaded page never gets the
// events of a call made by the page before it.
constexpr std::string_view kHead = R"js(
(() => {
  if (window.__TARNEL__ || window !== window.top) return;
  if (!location.href.toLowerCase().startsWith(')js";

constexpr std::string_view kKey = R"js(')) return;
  const key = ')js";

constexpr std::string_view kWebKitPost = R"js(';
  const channel = window.webkit.messageHandlers.tarnel;
  const post = channel.postMessage.bind(channel);
)js";

// Only the top document's chrome.webview reaches the window's message handler.
constexpr std::string_view kWebView2Post = R"js(';
  const view = window.chrome.webview;
  const send = view.postMessage.bind(view);
  const waiting = new Map();
  let last = 0;
  // The id first and the arguments last: a call too large for the host is
  // still answered from its start.
  const post = (message) => new Promise((resolve) => {
    last += 1;
    waiting.set(last, resolve);
    send(JSON.stringify({ id: last, ...message }));
  });
  view.addEventListener('message', (m) => {
    const d = m.data;
    if (!d || typeof d !== 'object') return;
    if (typeof d.id === 'number') {
      const resolve = waiting.get(d.id);
      waiting.delete(d.id);
      if (resolve) resolve(String(d.answer));
    } else if (typeof d.channel === 'string') {
      event(d.channel, String(d.event));
    }
  });
)js";

// Arguments above the host's limit are refused here, with the host's own
// refusal, and never posted; its name is cut as the host cuts what it echoes.
constexpr std::string_view kLimitHead = R"js(
  const maxArgs = )js";
constexpr std::string_view kRefusalHead = R"js(;
  const refusal = )js";
constexpr std::string_view kTail = R"js(;
  const utf8Size = (s) => (s.length * 3 <= maxArgs ? s.length : new TextEncoder().encode(s).length);
  const echo = (s) => {
    const bytes = new TextEncoder().encode(s);
    if (bytes.length <= 64) return new TextDecoder().decode(bytes);
    let end = 64;
    while (end > 0 && (bytes[end] & 0xc0) === 0x80) end -= 1;
    return new TextDecoder().decode(bytes.subarray(0, end)) + '\u2026';
  };
  const listeners = new Map();
  const text = (e) => (e && typeof e === 'object' && 'message' in e ? String(e.message) : String(e));
  const token = () => Array.from(crypto.getRandomValues(new Uint8Array(16)),
    (b) => b.toString(16).padStart(2, '0')).join('');
  function invoke(name, args, onEvent) {
    let payload;
    let listener = null;
    try {
      let body = args === undefined ? {} : args;
      if (typeof onEvent === 'function') {
        listener = token();
        listeners.set(listener, onEvent);
        body = { ...body, onEvent: listener };
      }
      payload = JSON.stringify(body) ?? '{}';
    } catch (e) {
      listeners.delete(listener);
      return Promise.reject(text(e));
    }
    if (payload.length > maxArgs || utf8Size(payload) > maxArgs) {
      listeners.delete(listener);
      return Promise.reject(refusal[0] + echo(String(name)) + refusal[1]);
    }
    return post({ name: String(name), key, args: payload }).then(
      (answer) => {
        let parsed;
        try { parsed = JSON.parse(answer); } catch { throw 'malformed answer from the host'; }
        if (parsed[0] === true) return parsed[1];
        throw parsed[1];
      },
      (e) => { throw text(e); }).finally(() => listeners.delete(listener));
  }
  function event(name, data) {
    const listener = listeners.get(name);
    if (!listener) return;
    let parsed;
    try { parsed = JSON.parse(data); } catch { return; }
    try { listener(parsed); } catch (e) { setTimeout(() => { throw e; }); }
  }
  // The user's own presses (isTrusted: never a script's) tell the host that
  // an action began; only for one may it open an address outside.
  const acted = (e) => { if (e.isTrusted) post({ key, acted: true }).catch(() => {}); };
  window.addEventListener('pointerdown', acted, true);
  window.addEventListener('keydown', acted, true);
)js";

// WebKit copies a posted message whole to the host before the host can look
// at it, which for hundreds of megabytes holds the page for many seconds: a
// message the host would refuse as too large is answered here, and only the
// members the host reads are posted.
constexpr std::string_view kWebKitGuardHead = R"js(
  const refused = )js";
constexpr std::string_view kWebKitGuard = R"js(;
  const handler = Object.getPrototypeOf(channel);
  const realPost = handler.postMessage;
  const answer = (ok, value) => Promise.resolve(JSON.stringify([ok, value]));
  const tooLong = (v) => typeof v === 'string' && (v.length > maxArgs || utf8Size(v) > maxArgs);
  Object.defineProperty(handler, 'postMessage', { writable: true, configurable: true,
    value: function postMessage(m) {
      if (m === null || typeof m !== 'object') return answer(false, refused);
      const { name, key, args, acted } = m;
      if (tooLong(args)) return answer(false, refusal[0] + echo(String(name)) + refusal[1]);
      if (tooLong(name) || tooLong(key)) return answer(false, refused);
      return realPost.call(this, { name, key, args, acted });
    } });
)js";

constexpr std::string_view kEnd = R"js(
  Object.defineProperty(window, '__TARNEL__', { value: Object.freeze({ invoke, event }) });
})();
)js";

// The host's refusal of arguments above its limit, as the two texts around
// the command's name.
Json refusal_around_name() {
  constexpr std::string_view kName = "\x01";
  std::string refusal = core::args_too_large_text(kName);
  auto at = refusal.find(kName);
  return Json::array({refusal.substr(0, at), refusal.substr(at + kName.size())});
}

}  // namespace

std::string bridge_script(BridgeTransport transport, std::string_view origin, std::string_view key) {
  std::string_view post = transport == BridgeTransport::webkit_reply ? kWebKitPost : kWebView2Post;
  std::string script;
  script.append(kHead).append(text::lower_ascii(origin)).append(kKey).append(key).append(post);
  script.append(kLimitHead).append(std::to_string(core::kMaxArgsBytes));
  script.append(kRefusalHead).append(json::reply_text(refusal_around_name())).append(kTail);
  if (transport == BridgeTransport::webkit_reply)
    script.append(kWebKitGuardHead).append(json::reply_text(Json(kCallRefused))).append(kWebKitGuard);
  return script.append(kEnd);
}

std::string posted_answer(unsigned long long id, const std::string& envelope) {
  return json::reply_text(Json{{"id", id}, {"answer", envelope}});
}

std::string posted_event(const std::string& channel, const std::string& json_text) {
  return json::reply_text(Json{{"channel", text::valid_utf8(channel)}, {"event", text::valid_utf8(json_text)}});
}

}  // namespace tarnel::host
