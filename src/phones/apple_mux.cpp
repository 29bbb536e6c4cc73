/*
 * Asks the usbmuxd library for its device list on a CallThread, bounded by a time limit, and turns
 * each library entry into a MuxEntry. When no list comes back, a direct socket check decides
 * whether the daemon can be reached at all.
 */
#include "phones/apple_mux.h"

#include <cstring>

#include <usbmuxd.h>

#include "json/text.h"
#include "platform/usbmuxd_socket.h"

namespace tarnel::phones {
namespace {

std::optional<std::vector<MuxEntry>> list_now() {
  usbmuxd_device_info_t* list = nullptr;
  // A negative count is a failure. The list is freed on every path that received one.
  int count = usbmuxd_get_device_list(&list);
  // The library answers a positive count without a list for some refusals.
  if (count < 0 || (count > 0 && !list)) {
    if (list) usbmuxd_device_list_free(&list);
    return std::nullopt;
  }
  std::vector<MuxEntry> out;
  for (int i = 0; i < count; ++i) {
    const auto& d = list[i];
    MuxEntry e;
    // strnlen stays inside the fixed udid field even when the field lacks a terminator. The text
    // is then made valid UTF-8.
    e.udid = text::valid_utf8(std::string_view(d.udid, strnlen(d.udid, sizeof d.udid)));
    e.usb = d.conn_type == CONNECTION_TYPE_USB;
    e.handle = d.handle;
    out.push_back(std::move(e));
  }
  if (list) usbmuxd_device_list_free(&list);
  return out;
}

}  // namespace

MuxList mux_device_list(CallThread& thread, std::chrono::milliseconds limit) {
  MuxList out;
  // Both an empty answer from ask and a nullopt from list_now leave entries empty.
  if (auto entries = thread.ask<std::optional<std::vector<MuxEntry>>>(list_now, limit)) out.entries = *entries;
  // Reachability is checked only after a failure. A list that was had leaves reachable at its
  // default of true.
  if (!out.entries) out.reachable = platform::usbmuxd_reachable(limit);
  return out;
}

}  // namespace tarnel::phones
