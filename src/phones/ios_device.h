#pragma once
// One iPhone's or iPad's record, read through the Apple device library with
// the pairing record the daemon holds. Where the library is absent (Windows)
// the daemon is never reachable, so this is never called.
#include <string>

#include "phones/call_thread.h"
#include "phones/ios.h"
#include "phones/ios_records.h"

namespace tarnel::phones {

IosDevice read_ios_device(CallThread& t, const std::string& udid, const IosLimits& limits);

}  // namespace tarnel::phones
