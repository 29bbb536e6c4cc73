/*
 * Reads the text report that the Wi-Fi interface listing prints into a WifiInfo, and writes a
 * WifiInfo as JSON. read_netsh_wlan looks up each label through netsh_value, which returns the
 * value from the first matching "label: value" line. It then turns the radio type into a
 * generation and the signal, RSSI and rate texts into numbers. A field whose line is absent or
 * does not parse stays empty. to_json always writes noise_dbm and supported as null.
 */
#include "inspect/netsh_wlan.h"

#include "json/lenient.h"
#include "json/numbers.h"
#include "json/text.h"

namespace tarnel::inspect {
namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Strips only '%' signs at the very end before trimming, so "87%" and "87 %" both give 87.
std::optional<std::uint32_t> signal_percent(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  std::string_view v = *value;
  while (!v.empty() && v.back() == '%') v.remove_suffix(1);
  return json::parse_plain_u32(text::trim(v));
}

std::optional<std::uint32_t> receive_rate(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  // Anything that is not a strict decimal gives nothing; a decimal is saturated into the unsigned
  // 32-bit range.
  auto rate = json::parse_strict_decimal_f32(*value);
  if (!rate) return std::nullopt;
  return json::saturate_u32(*rate);
}

}  // namespace

std::optional<std::string> netsh_value(std::string_view report, std::string_view label) {
  for (std::string_view line : text::lines(report)) {
    // Splits on the first colon only, so a value that itself contains colons keeps all of them.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (text::iequals_ascii(text::trim(line.substr(0, colon)), label))
      return json::capped_field(text::trim(line.substr(colon + 1)));
  }
  return std::nullopt;
}

std::optional<std::uint8_t> wifi_generation(std::string_view radio_type) {
  std::string t = text::lower_ascii(radio_type);
  // The substring tests run on the lower-cased text from newest to oldest, so "802.11ax" stops at
  // "ax" and gives 6.
  if (contains(t, "be")) return 7;
  if (contains(t, "ax")) return 6;
  if (contains(t, "ac")) return 5;
  // The empty check must come before back(), which may not be called on an empty string.
  if (t.empty()) return std::nullopt;
  if (t.back() == 'n' || contains(t, "11n")) return 4;
  return std::nullopt;
}

std::optional<WifiInfo> read_netsh_wlan(std::string_view report) {
  auto state = netsh_value(report, "State");
  // Only a value equal to "connected", ignoring ASCII case, sets connected, so "disconnected"
  // gives false.
  if (!state) return std::nullopt;
  WifiInfo w;
  w.connected = text::iequals_ascii(*state, "connected");
  w.standard = netsh_value(report, "Radio type");
  if (w.standard) w.generation = wifi_generation(*w.standard);
  w.band = netsh_value(report, "Band");
  w.channel = netsh_value(report, "Channel");
  w.signal_pct = signal_percent(netsh_value(report, "Signal"));
  // signal_dbm stays empty when the Rssi line is missing or is not a plain signed integer.
  if (auto rssi = netsh_value(report, "Rssi")) w.signal_dbm = json::parse_plain_i32(*rssi);
  w.rate_mbps = receive_rate(netsh_value(report, "Receive rate (Mbps)"));
  return w;
}

void to_json(Json& j, const WifiInfo& w) {
  j["connected"] = w.connected;
  j["standard"] = w.standard;
  j["generation"] = w.generation;
  j["band"] = w.band;
  j["channel"] = w.channel;
  j["signal_dbm"] = w.signal_dbm;
  j["signal_pct"] = w.signal_pct;
  j["noise_dbm"] = nullptr;
  j["rate_mbps"] = w.rate_mbps;
  j["supported"] = nullptr;
}

}  // namespace tarnel::inspect
