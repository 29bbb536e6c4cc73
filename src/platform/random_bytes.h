#pragma once
// Random bytes from the system's cryptographic source.
#include <span>

namespace tarnel::platform {

// Fills `out` completely; false when the system gave fewer bytes (then `out`
// holds nothing to rely on).
bool random_bytes(std::span<unsigned char> out);

}  // namespace tarnel::platform
