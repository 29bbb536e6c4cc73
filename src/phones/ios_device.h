#pragma once
// One iPhone's or iPad's record, read through the Apple device library with
// the pairing record the daemon holds (usbmuxd, or Apple's service on
// Windows).
#include <string>

#include "phones/call_thread.h"
#include "phones/ios.h"
#include "phones/ios_records.h"

namespace tarnel::phones {

IosDevice read_ios_device(CallThread& t, const std::string& udid, const IosLimits& limits);

}  // namespace tarnel::phones
