/*
 * Fills a buffer from the system's preferred random generator in slices of at most 1 MiB, so each
 * length fits a ULONG. The first refused slice makes it fail; an empty buffer succeeds without any
 * call.
 */
#include "platform/random_bytes.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstddef>

namespace tarnel::platform {

bool random_bytes(std::span<unsigned char> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(out.size() - done, 1u << 20));
    if (BCryptGenRandom(nullptr, out.data() + done, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) return false;
    done += chunk;
  }
  return true;
}

}  // namespace tarnel::platform
