#pragma once
// The secret that binds the bridge's messages to one load of the app's page.
#include <string>
#include <string_view>

namespace tarnel::host {

// 256 random bits as 64 hex digits; "" when the system gives no randomness,
// which no message can match.
std::string fresh_page_key();

// Compares in time independent of where the texts differ; "" matches nothing.
bool same_page_key(std::string_view expected, std::string_view given);

}  // namespace tarnel::host
