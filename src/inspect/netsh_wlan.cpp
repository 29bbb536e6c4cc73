#include "inspect/netsh_wlan.h"

#include <cmath>

#include "json/numbers.h"
#include "json/optional.h"
#include "json/text.h"

namespace tarnel::inspect {
namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::optional<std::uint32_t> signal_percent(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  std::string_view v = *value;
  while (!v.empty() && v.back() == '%') v.remove_suffix(1);
  return json::parse_plain_u32(text::trim(v));
}

std::optional<std::uint32_t> receive_rate(const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  auto rate = json::parse_strict_decimal_f32(*value);
  if (!rate) return std::nullopt;
  if (std::isnan(*rate) || *rate <= 0) return 0u;
  if (*rate >= 4294967295.0f) return 4294967295u;
  return static_cast<std::uint32_t>(*rate);
}

}  // namespace

std::optional<std::string> netsh_value(std::string_view report, std::string_view label) {
  while (!report.empty()) {
    auto nl = report.find('\n');
    std::string_view line = report.substr(0, nl);
    report = nl == std::string_view::npos ? std::string_view() : report.substr(nl + 1);
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (text::iequals_ascii(text::trim(line.substr(0, colon)), label))
      return std::string(text::trim(line.substr(colon + 1)));
  }
  return std::nullopt;
}

std::optional<std::uint8_t> wifi_generation(std::string_view radio_type) {
  std::string t = text::lower_ascii(radio_type);
  if (contains(t, "be")) return 7;
  if (contains(t, "ax")) return 6;
  if (contains(t, "ac")) return 5;
  if (t.empty()) return std::nullopt;
  if (t.back() == 'n' || contains(t, "11n")) return 4;
  return std::nullopt;
}

std::optional<WifiInfo> read_netsh_wlan(std::string_view report) {
  auto state = netsh_value(report, "State");
  if (!state) return std::nullopt;
  WifiInfo w;
  w.connected = text::iequals_ascii(*state, "connected");
  w.standard = netsh_value(report, "Radio type");
  if (w.standard) w.generation = wifi_generation(*w.standard);
  w.band = netsh_value(report, "Band");
  w.channel = netsh_value(report, "Channel");
  w.signal_pct = signal_percent(netsh_value(report, "Signal"));
  if (auto rssi = netsh_value(report, "Rssi")) w.signal_dbm = json::parse_plain_i32(*rssi);
  w.rate_mbps = receive_rate(netsh_value(report, "Receive rate (Mbps)"));
  return w;
}

Json to_json(const WifiInfo& w) {
  Json j = Json::object();
  j["connected"] = w.connected;
  j["standard"] = json::or_null(w.standard);
  j["generation"] = json::or_null(w.generation);
  j["band"] = json::or_null(w.band);
  j["channel"] = json::or_null(w.channel);
  j["signal_dbm"] = json::or_null(w.signal_dbm);
  j["signal_pct"] = json::or_null(w.signal_pct);
  j["noise_dbm"] = nullptr;
  j["rate_mbps"] = json::or_null(w.rate_mbps);
  j["supported"] = nullptr;
  return j;
}

}  // namespace tarnel::inspect
