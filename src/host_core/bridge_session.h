#pragma once
// The bridge's decisions, the same in every window: the key of the current
// page load, which messages reach the command table, and the answer's text.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/reply.h"
#include "host_core/bridge_script.h"
#include "host_core/page_origin.h"
#include "host_core/script_call.h"

namespace tarnel::host {

inline constexpr const char* kCallRefused = "calls are taken only from the application's own page";

// [true, value] or [false, error text]: what the page's script reads back.
std::string reply_envelope(bool ok, const std::string& text);

// What answers a call that passed: the command table, in the program.
using Invoke = std::function<void(std::string_view name, std::string_view payload_json, const core::ReplyPtr& reply)>;

// The key of the load before stays good until the new one is first seen, in
// case a load began before its script was replaced.
class BridgeSession {
 public:
  // `user_acted` hears of each press of the user's that the page's bridge script reports.
  BridgeSession(Invoke invoke, PageSource source, BridgeTransport transport, std::function<void()> user_acted)
      : invoke_(std::move(invoke)), source_(source), transport_(transport), user_acted_(std::move(user_acted)) {}

  // A new key, and the script holding it for the next document of the top frame.
  std::string renew();

  // Nothing is left that a page could call with.
  void close();

  // Hands the call on (or the user's press to `user_acted`) when it carries a
  // current key and comes from the app's own page (`page_uri`, the top
  // document's address); refused otherwise.
  void take(const ScriptCall& call, std::string_view page_uri, const core::ReplyPtr& answer);

  PageSource source() const { return source_; }

 private:
  bool known_key(std::string_view given);

  Invoke invoke_;
  PageSource source_;
  BridgeTransport transport_;
  std::function<void()> user_acted_;
  std::string key_;
  std::string prior_key_;
};

}  // namespace tarnel::host
