#pragma once
// This computer's identity: its serial number, model number and Wi-Fi
// address, in the identifier record the phone readers fill too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine_ids.h"
#include "json/json.h"

namespace tarnel::inspect {

using core::MachineIds;
using core::write_ids;

struct PcSerial {
  std::string model;                  // "PC" when the query gives nothing
  std::optional<std::string> serial;  // in the clear
};

inline constexpr const char* kModelTextScript = "$c=Get-CimInstance Win32_ComputerSystem; \"$($c.Manufacturer) $($c.Model)\"";
inline constexpr const char* kBiosSerialScript = "(Get-CimInstance Win32_BIOS).SerialNumber";
inline constexpr const char* kSkuScript = "(Get-CimInstance Win32_ComputerSystem).SystemSKUNumber";
inline constexpr const char* kWifiMacScript =
    "(Get-NetAdapter -Physical | Where-Object { $_.MediaType -eq 'Native 802.11' -or $_.Name -match "
    "'Wi-?Fi|Wireless' } | Select-Object -First 1).MacAddress";

// A firmware placeholder in place of a value ("To be filled by O.E.M.",
// "Default string", "System Serial Number" and the like, or zeros alone), in
// any letter case and punctuation, around blanks.
bool is_oem_placeholder(std::string_view text);

// What each query's output means; nothing is the runner giving nothing.
std::string model_text_from(const std::optional<std::string>& output);
std::optional<std::string> serial_from(const std::optional<std::string>& output);
std::string model_number_from(const std::optional<std::string>& output);
// Six groups of two hexadecimal digits joined by ":", upper case; else empty.
std::string wifi_mac_from(const std::optional<std::string>& output);

PcSerial pc_serial();
std::optional<SortedJson> collect_this_ids();

Json this_ids();
Json full_serial();

}  // namespace tarnel::inspect
