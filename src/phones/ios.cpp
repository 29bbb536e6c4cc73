#include "phones/ios.h"

#include <set>

#include "phones/apple_mux.h"
#include "phones/call_thread.h"
#include "phones/device_bounds.h"
#include "phones/ios_device.h"
#include "phones/sorted_json.h"

namespace tarnel::phones {
namespace {

IosDevice no_usbmuxd() {
  IosDevice d;
  d.status = "no_usbmuxd";
  return d;
}

}  // namespace

std::vector<std::string> udids_to_read(const std::vector<MuxEntry>& entries) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& e : entries) {
    if (out.size() == kMaxDevices) break;
    if (e.usb && seen.insert(e.udid).second) out.push_back(e.udid);
  }
  return out;
}

std::vector<IosDevice> read_ios_devices(const IosLimits& limits) {
  auto thread = CallThread::start();
  if (!thread) return {};
  auto list = mux_device_list(*thread, limits.daemon);
  if (!list.reachable) return {no_usbmuxd()};
  if (!list.entries) return {};
  std::vector<IosDevice> out;
  for (const auto& udid : udids_to_read(*list.entries)) {
    // A device that stopped answering keeps its own thread; the next one gets a fresh one.
    if (thread->given_up()) thread = CallThread::start();
    if (!thread) break;
    out.push_back(read_ios_device(*thread, udid, limits));
  }
  return out;
}

Json ios_devices() {
  Json list = Json::array();
  for (const auto& d : read_ios_devices()) list.push_back(Json(SortedJson(d)));
  return list;
}

}  // namespace tarnel::phones
