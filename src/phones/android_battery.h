#pragma once
// The battery of an Android phone or headset, from "dumpsys battery" and the
// design capacity line of the battery statistics.
#include <string_view>

#include "phones/adb.h"
#include "phones/android_records.h"

namespace tarnel::phones {

inline constexpr const char* kDumpsysBattery = "dumpsys battery";
inline constexpr const char* kCapacityLine = "dumpsys batterystats | grep -m1 'Capacity:'";

// B is the dumpsys text, S the statistics line; empty texts give the empty
// reading (every number null, "unknown").
AndroidBattery battery_from(std::string_view dumpsys, std::string_view capacity_line);

AndroidBattery read_android_battery(const Shell& shell);

}  // namespace tarnel::phones
