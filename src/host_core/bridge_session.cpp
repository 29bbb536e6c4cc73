/*
 * Holds the page load's key and gates every script call on it. renew makes a key along with the
 * bridge script that embeds it. take checks the key and the page address before passing the call
 * to the command table or reporting a press. After close, every call is refused.
 */
#include "host_core/bridge_session.h"

#include <utility>

#include "core/args.h"
#include "host_core/page_key.h"
#include "json/json.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::host {

std::string reply_envelope(bool ok, const std::string& text) {
  // A successful text is spliced in unchanged, so it must already be JSON; an error text is
  // encoded as a JSON string.
  if (ok) return "[true," + text + "]";
  return json::reply_text(Json::array({false, text}));
}

std::string BridgeSession::renew() {
  std::string key = fresh_page_key();
  std::string script = bridge_script(transport_, origin_of(source_), key);
  // The current key becomes the prior one, so a page loaded before the new script is still
  // answered; a second renew drops the oldest key.
  prior_key_ = std::exchange(key_, std::move(key));
  return script;
}

void BridgeSession::close() {
  key_.clear();
  prior_key_.clear();
}

void BridgeSession::take(const ScriptCall& call, std::string_view page_uri, const core::ReplyPtr& answer) {
  if (!call.key || !known_key(*call.key)) return answer->reject(kCallRefused);
  if (!is_own_page(source_, page_uri)) return answer->reject(kCallRefused);
  if (call.user_acted) {
    user_acted_();
    return answer->resolve("null");
  }
  if (call.args_too_large) return answer->reject(core::args_too_large_text(text::echo_prefix(call.name)));
  invoke_(call.name, call.args.empty() ? "{}" : call.args, answer);
}

bool BridgeSession::known_key(std::string_view given) {
  if (same_page_key(key_, given)) {
    // The first call with the newest key retires the prior one, so the older page's calls are
    // refused from then on.
    prior_key_.clear();
    return true;
  }
  return same_page_key(prior_key_, given);
}

}  // namespace tarnel::host
