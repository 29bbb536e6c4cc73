#pragma once
// What a phone, a headset or a daemon may give us at most. Devices and the
// programs that speak for them are outside input: every text they send is
// cut to a size no real device reaches, and every list to a count.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::phones {

// A name, a property, a serial number: real ones are a few dozen bytes.
inline constexpr std::size_t kDeviceTextBytes = 1024;
// Devices in one listing: far more than any computer has on its cables.
inline constexpr std::size_t kMaxDevices = 64;
// Paired hand controllers of one headset.
inline constexpr std::size_t kMaxControllers = 8;

// The text cut to kDeviceTextBytes at a whole character, invalid UTF-8
// replaced.
std::string device_text(std::string_view raw);

}  // namespace tarnel::phones
