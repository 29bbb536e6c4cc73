// Where the Apple device library cannot be had (Windows): the daemon is never
// reachable, so the iPhone list answers "no_usbmuxd" and the cable watcher
// sees no Apple device.
#include "phones/apple_mux.h"
#include "phones/ios_device.h"

namespace tarnel::phones {

MuxList mux_device_list(CallThread&, std::chrono::milliseconds) { return MuxList{false, std::nullopt}; }

IosDevice read_ios_device(CallThread&, const std::string& udid, const IosLimits&) {
  IosDevice d;
  d.udid = udid;
  return d;
}

}  // namespace tarnel::phones
