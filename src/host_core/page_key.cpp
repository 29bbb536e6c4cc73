/*
 * Makes and checks the per-page bridge key: 32 random bytes written as 64 lowercase hex
 * characters, compared without stopping at the first difference.
 */
#include "host_core/page_key.h"

#include <array>
#include <cstddef>

#include "core/log.h"
#include "platform/random_bytes.h"

namespace tarnel::host {

std::string fresh_page_key() {
  std::array<unsigned char, 32> bytes{};
  if (!platform::random_bytes(bytes)) {
    core::log_failure("bridge", "no random bytes for the page's key; the page cannot call the host");
    // An empty key matches nothing in same_page_key, so every call from the page is refused.
    return {};
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    key += kHex[b >> 4];
    key += kHex[b & 0xf];
  }
  return key;
}

bool same_page_key(std::string_view expected, std::string_view given) {
  // Only emptiness or a length mismatch ends the check early; otherwise every character is
  // compared before the result is known.
  if (expected.empty() || expected.size() != given.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
  return diff == 0;
}

}  // namespace tarnel::host
