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

// Null when there is no readable battery.
Json write_battery_sample(const std::optional<platform::Battery>& battery);
Json sample_battery(const std::filesystem::path& power_supply = platform::kPowerSupplyRoot);

inline constexpr const char* kGpuQueryArg = "--query-gpu=name,temperature.gpu,clocks.gr,utilization.gpu";
inline constexpr const char* kGpuFormatArg = "--format=csv,noheader,nounits";

// A decimal number as a whole number clamped to the unsigned 32-bit range.
std::optional<std::uint32_t> gpu_field_number(std::string_view field);
// The tool's first output line as a GpuSample; null for no output.
Json parse_gpu_sample(const std::optional<std::string>& output);
Json sample_gpu();

Json battery_sample();
Json gpu_sample();
Json fan_speeds();

}  // namespace tarnel::inspect
