#pragma once
// cable_peek: what is on the cable right now, cheaply, without reading the
// devices; and the two phone commands that do nothing on this platform.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "phones/adb.h"
#include "phones/apple_mux.h"

namespace tarnel::phones {

struct CableDevice {
  std::string id;  // "ios:" and the UDID, or "and:" and the adb serial
  std::string name;
  std::string kind;  // "ios", "android" or "vr"
};

void to_json(SortedJson& j, const CableDevice& d);

// The UDIDs of the Apple devices the daemon lists on a USB connection; empty
// on any failure.
std::vector<std::string> usb_udids(std::chrono::milliseconds daemon_limit);
// Of the daemon's list: the USB entries' UDIDs in order, at most kMaxDevices.
std::vector<std::string> usb_udids_of(const std::vector<MuxEntry>& entries);

struct AdbEntry {
  std::string serial;
  std::string name;
  bool headset = false;
};
// The entries of an "adb devices -l" listing, in every state.
std::vector<AdbEntry> adb_device_lines(std::string_view listing);

std::vector<CableDevice> peek_cable(std::chrono::milliseconds daemon_limit, const AdbSearch& search,
                                    const AdbLimits& limits);

Json cable_peek();
Json phone_keys(const std::string& action);
Json phone_vibrate();

}  // namespace tarnel::phones
