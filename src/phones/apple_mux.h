#pragma once
// The USB multiplexing daemon's device list, shared by the iPhone reader and
// the cable watcher.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "phones/call_thread.h"

namespace tarnel::phones {

// One daemon request; the library's own limit is the same.
inline constexpr std::chrono::milliseconds kDaemonRequestLimit{5000};

struct MuxEntry {
  std::string udid;
  bool usb = false;  // false for a device known over the network or of another kind
  std::uint32_t handle = 0;
};

struct MuxList {
  bool reachable = true;
  std::optional<std::vector<MuxEntry>> entries;  // nothing when the list cannot be had
};

// One list request on `thread`, bounded by `limit`; when it fails, whether the
// daemon could be reached at all.
MuxList mux_device_list(CallThread& thread, std::chrono::milliseconds limit);

}  // namespace tarnel::phones
