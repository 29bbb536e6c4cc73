#pragma once
// What tells one file from another, whatever its name: the volume it lives
// on and its number there.
#include <cstdint>

namespace tarnel::platform {

struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

}  // namespace tarnel::platform
