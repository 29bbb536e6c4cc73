#pragma once
// How Windows mount texts and drive letters compare: pure rules, so their
// tests run on every system.
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform {

// Trailing "\\" and "/" dropped and ASCII letters upper-cased: "e:\\" gives "E:".
std::string windows_volume_key(std::string_view mount);

// Component by component, "\\" and "/" alike, repeated separators as one,
// letters compared without regard to case (ASCII).
bool same_windows_path(std::string_view a, std::string_view b);

// The drive letters of partitions on disks attached through USB, one a line.
extern const char* const kUsbLettersScript;

// The drive letters of the USB query's output: each line trimmed and
// upper-cased, empty lines dropped, in output order.
std::vector<std::string> usb_letter_set(std::string_view output);

}  // namespace tarnel::platform
