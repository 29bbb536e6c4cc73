#pragma once
// ios_devices: every iPhone and iPad on a USB cable, read through the USB
// multiplexing daemon with the pairing record it already holds. The reader
// never pairs: a device that has not trusted this computer is "locked".
#include <chrono>
#include <string>
#include <vector>

#include "json/json.h"
#include "phones/apple_mux.h"
#include "phones/ios_records.h"
#include "phones/listing_time.h"

namespace tarnel::phones {

// Every request is bounded, so a daemon or a phone that stops answering
// cannot hold the command; a slow real phone stays well inside.
struct IosLimits {
  std::chrono::milliseconds daemon = kDaemonRequestLimit;
  std::chrono::milliseconds device{10000};      // one lockdown or diagnostics request
  std::chrono::milliseconds per_device{30000};  // all of one device's requests together
  std::chrono::milliseconds listing = kListingLimit;  // all devices of one listing together
};

inline constexpr const char* kClientLabel = "Tarnel";

// The UDIDs of the USB entries in the daemon's order, each once, at most
// kMaxDevices of them.
std::vector<std::string> udids_to_read(const std::vector<MuxEntry>& entries);

// In the daemon's order, each UDID once; the single "no_usbmuxd" record when
// the daemon cannot be reached; empty when its list cannot be had. The list
// and each device are read in a reader process; a device not read within
// the listing's time is an "error" record saying so.
std::vector<IosDevice> read_ios_devices(const IosLimits& limits = {});

// One device, read in this process: the reader's side.
IosDevice read_ios_device_here(const std::string& udid, const IosLimits& limits);

Json ios_devices();

}  // namespace tarnel::phones
