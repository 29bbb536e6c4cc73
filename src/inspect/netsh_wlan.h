#pragma once
// The Wi-Fi link as "netsh wlan show interfaces" reports it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"

namespace tarnel::inspect {

struct WifiInfo {
  bool connected = false;
  std::optional<std::string> standard;
  std::optional<std::uint8_t> generation;
  std::optional<std::string> band, channel;
  std::optional<std::int32_t> signal_dbm;
  std::optional<std::uint32_t> signal_pct;
  std::optional<std::uint32_t> rate_mbps;
};
void to_json(Json& j, const WifiInfo& wifi);

// The value after the first ':' of the first line whose label (trimmed,
// ASCII case ignored) is the given one.
std::optional<std::string> netsh_value(std::string_view report, std::string_view label);

// Wi-Fi generation from the radio type ("802.11ax" is 6).
std::optional<std::uint8_t> wifi_generation(std::string_view radio_type);

// Nothing without a "State" line (no wireless interface, or labels in
// another language).
std::optional<WifiInfo> read_netsh_wlan(std::string_view report);

}  // namespace tarnel::inspect
