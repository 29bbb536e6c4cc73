#pragma once
// Momentary readings the front end polls: battery, graphics card and fans.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "platform/battery.h"

namespace tarnel::inspect {

// Figures in single precision.
struct BatterySample {
  std::optional<float> pct;  // none when current and full energy are both 0
  bool plugged = false;
  std::optional<float> watts;
  std::optional<float> full_wh;
};
void to_json(Json& j, const BatterySample& sample);

struct GpuSample {
  std::string name;
  std::optional<std::uint32_t> temp_c, clock_mhz, util_pct;
};
void to_json(Json& j, const GpuSample& sample);

// Nothing when there is no readable battery.
std::optional<BatterySample> battery_sample_from(const std::optional<platform::Battery>& battery);
Json sample_battery(const std::filesystem::path& power_supply = platform::kPowerSupplyRoot);

inline constexpr const char* kGpuQueryArg = "--query-gpu=name,temperature.gpu,clocks.gr,utilization.gpu";
inline constexpr const char* kGpuFormatArg = "--format=csv,noheader,nounits";

// A decimal number as a whole number clamped to the unsigned 32-bit range.
std::optional<std::uint32_t> gpu_field_number(std::string_view field);
// The tool's first output line; nothing for no output.
std::optional<GpuSample> parse_gpu_sample(const std::optional<std::string>& output);
Json sample_gpu();

Json battery_sample();
Json gpu_sample();
Json fan_speeds();

}  // namespace tarnel::inspect
