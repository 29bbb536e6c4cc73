/*
 * Makes and checks the key the page's script must present to call the host. A fresh key is 32
 * bytes from getrandom written as 64 lowercase hex characters, so a byte 0xa7 becomes "a7".
 * Interrupted and short reads are retried. Any other failure logs and returns an empty key, which
 * same_page_key never accepts.
 */
#include "host/page_key.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

#include "core/log.h"

namespace tarnel::host {

std::string fresh_page_key() {
  std::array<unsigned char, 32> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      core::log_failure("bridge", "no random bytes for the page's key; the page cannot call the host");
      return {};
    }
    got += static_cast<std::size_t>(n);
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
  // The XOR loop runs over every byte instead of stopping at the first difference.
  if (expected.empty() || expected.size() != given.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
  return diff == 0;
}

}  // namespace tarnel::host
