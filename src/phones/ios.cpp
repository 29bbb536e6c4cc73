/*
 * Lists the Apple devices on USB and reads each one in a reader process, one after another, within
 * the listing's overall time. read_ios_devices takes the daemon's list, then hands every UDID to
 * read_in_reader with a deadline from ListingTime. Once that time is spent, the remaining devices
 * get timed-out records without a reader being started. read_ios_device_here is the reader's side,
 * which runs the read on its own CallThread.
 */
#include "phones/ios.h"

#include <set>

#include "phones/apple_list.h"
#include "phones/call_thread.h"
#include "phones/device_bounds.h"
#include "phones/ios_device.h"
#include "phones/reader_process.h"
#include "phones/sorted_json.h"

namespace tarnel::phones {
namespace {

IosDevice no_usbmuxd() {
  IosDevice d;
  d.status = "no_usbmuxd";
  return d;
}

IosDevice not_read(const std::string& udid, const char* detail) {
  IosDevice d;
  d.udid = udid;
  d.detail = detail;
  return d;
}

IosDevice read_in_reader(const std::string& udid, const IosLimits& limits, std::chrono::milliseconds deadline) {
  auto reading = read_in_child({kIosDeviceRequest, udid, ms_argument(limits.daemon), ms_argument(limits.device),
                                ms_argument(limits.per_device)},
                               deadline);
  // A reader that gives no answer yields an error record: "timed out" when the deadline ended it,
  // "failed" otherwise.
  if (!reading.answer) return not_read(udid, reading.timed_out ? kReadingTimedOut : kReadingFailed);
  IosDevice d = ios_device_from(*reading.answer);
  // The reader answers for the device it was asked about, and no other.
  d.udid = udid;
  return d;
}

}  // namespace

std::vector<std::string> udids_to_read(const std::vector<MuxEntry>& entries) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& e : entries) {
    // The count check comes before anything else, so once 64 UDIDs are collected the rest of the
    // entries are not looked at.
    if (out.size() == kMaxDevices) break;
    if (e.usb && seen.insert(e.udid).second) out.push_back(e.udid);
  }
  return out;
}

std::vector<IosDevice> read_ios_devices(const IosLimits& limits) {
  auto list = read_apple_list(limits.daemon);
  if (!list.reachable) return {no_usbmuxd()};
  if (!list.listed) return {};
  const ListingTime time(limits.listing);
  std::vector<IosDevice> out;
  for (const auto& udid : list.to_read) {
    // Each device gets per_device plus kReaderGrace, or less when less than that remains of the
    // listing: with 10 s left, it gets 10 s.
    auto deadline = time.next(limits.per_device + kReaderGrace);
    out.push_back(deadline ? read_in_reader(udid, limits, *deadline) : not_read(udid, kReadingTimedOut));
  }
  return out;
}

IosDevice read_ios_device_here(const std::string& udid, const IosLimits& limits) {
  auto thread = CallThread::start();
  if (!thread) return not_read(udid, kReadingFailed);
  return read_ios_device(*thread, udid, limits);
}

Json ios_devices() {
  Json list = Json::array();
  for (const auto& d : read_ios_devices()) list.push_back(Json(SortedJson(d)));
  return list;
}

}  // namespace tarnel::phones
