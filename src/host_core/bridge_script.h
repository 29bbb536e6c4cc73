#pragma once
// The script that defines window.__TARNEL__.invoke(name, args, onEvent) in
// the app's page, holding the page load's key.
#include <string>
#include <string_view>

namespace tarnel::host {

enum class BridgeTransport {
  // WebKit's script message handler "tarnel", whose postMessage answers with a promise.
  webkit_reply,
  // WebView2's chrome.webview: calls posted as JSON text with an id, answers
  // and events posted back as {id, answer} and {channel, event}.
  webview2_messages,
};

// Defines nothing outside the top document of `origin` ("tarnel://app/").
std::string bridge_script(BridgeTransport transport, std::string_view origin, std::string_view key);

// What the WebView2 window posts back to the page.
std::string posted_answer(unsigned long long id, const std::string& envelope);
std::string posted_event(const std::string& channel, const std::string& json_text);

}  // namespace tarnel::host
