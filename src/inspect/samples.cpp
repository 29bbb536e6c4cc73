#include "inspect/samples.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/runners.h"
#include "json/optional.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "platform/graphics_tool.h"

namespace tarnel::inspect {

namespace {

constexpr std::uint64_t kGpuLimitSecs = 5;

}  // namespace

Json write_battery_sample(const std::optional<platform::Battery>& battery) {
  if (!battery) return nullptr;
  const auto& b = *battery;
  bool discharging = b.state == platform::BatteryState::discharging;
  float full_wh = json::round1_f32(b.full_energy_j / 3600.0f);
  Json j;
  j["pct"] = json::finite_or_null(std::round(std::clamp(b.energy_j / b.full_energy_j, 0.0f, 1.0f) * 100.0f));
  j["plugged"] = !discharging;
  j["watts"] = discharging && b.rate_watts > 0 ? Json(json::f32(json::round1_f32(b.rate_watts))) : Json(nullptr);
  j["full_wh"] = full_wh > 0 ? Json(json::f32(full_wh)) : Json(nullptr);
  return j;
}

Json sample_battery(const std::filesystem::path& power_supply) {
  return write_battery_sample(platform::first_battery(power_supply));
}

std::optional<std::uint32_t> gpu_field_number(std::string_view field) {
  double v = 0;
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (field.empty() || ec != std::errc() || p != field.data() + field.size()) return std::nullopt;
  if (std::isnan(v) || v <= 0) return 0u;
  if (v >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(v);
}

Json parse_gpu_sample(const std::optional<std::string>& output) {
  if (!output || output->empty()) return nullptr;
  std::string_view line = *output;
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  for (;;) {
    auto comma = line.find(',');
    fields.push_back(text::trim(line.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  auto number = [&](std::size_t i) {
    return i < fields.size() ? json::or_null(gpu_field_number(fields[i])) : Json(nullptr);
  };
  Json j;
  j["name"] = std::string(fields[0]);
  j["temp_c"] = number(1);
  j["clock_mhz"] = number(2);
  j["util_pct"] = number(3);
  return j;
}

Json sample_gpu() {
  auto out = core::run_with_timeout(platform::nvidia_smi_program(), {kGpuQueryArg, kGpuFormatArg}, kGpuLimitSecs);
  return parse_gpu_sample(out);
}

Json battery_sample() { return sample_battery(); }

Json gpu_sample() { return sample_gpu(); }

// No fan readings are available on this platform.
Json fan_speeds() { return nullptr; }

}  // namespace tarnel::inspect
