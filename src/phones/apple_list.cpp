#include "phones/apple_list.h"

#include "json/lenient.h"
#include "phones/apple_mux.h"
#include "phones/cable.h"
#include "phones/device_bounds.h"
#include "phones/ios.h"
#include "phones/reader_process.h"
#include "platform/usbmuxd_socket.h"

namespace tarnel::phones {
namespace {

std::vector<std::string> udids_from(const Json& answer, std::string_view key) {
  std::vector<std::string> out;
  for (auto& udid : json::json_string_items(answer, key)) {
    if (out.size() == kMaxDevices) break;
    out.push_back(device_text(udid));
  }
  return out;
}

}  // namespace

AppleList apple_list_here(std::chrono::milliseconds limit) {
  AppleList out;
  auto thread = CallThread::start();
  if (!thread) return out;
  auto list = mux_device_list(*thread, limit);
  out.reachable = list.reachable;
  if (!list.entries) return out;
  out.listed = true;
  out.to_read = udids_to_read(*list.entries);
  out.usb = usb_udids_of(*list.entries);
  return out;
}

void to_json(SortedJson& j, const AppleList& list) {
  j = SortedJson::object();
  j["listed"] = list.listed;
  j["reachable"] = list.reachable;
  j["to_read"] = list.to_read;
  j["usb"] = list.usb;
}

AppleList read_apple_list(std::chrono::milliseconds limit) {
  // Without the daemon there is no list to have, and a reader (a whole start of this program)
  // every few seconds of the cable watcher would cost far more than the watcher itself.
  if (!platform::usbmuxd_reachable(limit)) return AppleList{.reachable = false};
  // The list request, then at worst the check whether the daemon is there.
  auto reading = read_in_child({kAppleListRequest, ms_argument(limit)}, 2 * limit + kReaderGrace);
  AppleList out;
  if (!reading.answer) return out;
  const Json& answer = *reading.answer;
  out.reachable = json::member_bool(answer, "reachable").value_or(true);
  out.listed = json::member_bool(answer, "listed").value_or(false);
  out.to_read = udids_from(answer, "to_read");
  out.usb = udids_from(answer, "usb");
  return out;
}

}  // namespace tarnel::phones
