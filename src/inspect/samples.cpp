/*
 * Takes single readings of the battery and the graphics card and turns them into JSON for polling.
 * The battery path converts the first battery's joules and watts into percent, watt-hours and
 * watts, each rounded. The graphics path runs the tool from platform::nvidia_smi_program with a
 * fixed CSV query under a five-second limit and parses its first line. Fan speeds are always null.
 */
#include "inspect/samples.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/runners.h"
#include "json/numbers.h"
#include "json/reply_text.h"
#include "json/text.h"
#include "platform/graphics_tool.h"

namespace tarnel::inspect {

namespace {

constexpr std::uint64_t kGpuLimitSecs = 5;

}  // namespace

void to_json(Json& j, const BatterySample& s) {
  j["pct"] = s.pct;
  j["plugged"] = s.plugged;
  j["watts"] = s.watts;
  j["full_wh"] = s.full_wh;
}

void to_json(Json& j, const GpuSample& s) {
  j["name"] = s.name;
  j["temp_c"] = s.temp_c;
  j["clock_mhz"] = s.clock_mhz;
  j["util_pct"] = s.util_pct;
}

std::optional<BatterySample> battery_sample_from(const std::optional<platform::Battery>& battery) {
  if (!battery) return std::nullopt;
  const auto& b = *battery;
  BatterySample s;
  // The ratio is clamped to 0..1, scaled and rounded: 30 J of 40 J gives 0.75, then 75. With both
  // energies 0 the ratio is NaN, which clamp passes through, so pct stays empty.
  float pct = std::round(std::clamp(b.energy_j / b.full_energy_j, 0.0f, 1.0f) * 100.0f);
  if (std::isfinite(pct)) s.pct = pct;
  bool discharging = b.state == platform::BatteryState::discharging;
  // Every state other than discharging counts as plugged.
  s.plugged = !discharging;
  if (discharging && b.rate_watts > 0) s.watts = json::round1_f32(b.rate_watts);
  // A watt-hour is 3600 J, so 180000 J gives 50.0; a zero or negative full energy leaves full_wh
  // empty.
  float full_wh = json::round1_f32(b.full_energy_j / 3600.0f);
  if (full_wh > 0) s.full_wh = full_wh;
  return s;
}

Json sample_battery(const std::filesystem::path& power_supply) {
  return Json(battery_sample_from(platform::first_battery(power_supply)));
}

std::optional<std::uint32_t> gpu_field_number(std::string_view field) {
  double v = 0;
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // The whole field must parse as a number, so any text after the digits, or an empty field, gives
  // nothing.
  if (field.empty() || ec != std::errc() || p != field.data() + field.size()) return std::nullopt;
  return json::saturate_u32(v);
}

std::optional<GpuSample> parse_gpu_sample(const std::optional<std::string>& output) {
  if (!output || output->empty()) return std::nullopt;
  // Only the first output line is read, so only one card is reported.
  auto fields = text::split_trimmed(text::lines(*output).front(), ',');
  auto number = [&](std::size_t i) { return i < fields.size() ? gpu_field_number(fields[i]) : std::nullopt; };
  // Missing fields 1 to 3 become empty values; for example "Card, 54, 1500, 12" gives temp 54,
  // clock 1500 and util 12.
  return GpuSample{std::string(fields[0]), number(1), number(2), number(3)};
}

Json sample_gpu() {
  // When the tool is absent or gives no output within the limit, parse_gpu_sample yields an empty
  // result.
  auto out = core::run_with_timeout(platform::nvidia_smi_program(), {kGpuQueryArg, kGpuFormatArg}, kGpuLimitSecs);
  return Json(parse_gpu_sample(out));
}

Json battery_sample() { return sample_battery(); }

Json gpu_sample() { return sample_gpu(); }

// No fan readings are available on this platform.
Json fan_speeds() { return nullptr; }

}  // namespace tarnel::inspect
