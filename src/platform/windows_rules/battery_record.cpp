/*
 * Turns the battery driver's raw answers into a Battery. Flags become a state, milliwatt-hours
 * become joules, millivolts and milliwatts become volts and watts, and the chemistry code becomes
 * a readable name. Records with unknown remaining capacity or voltage are refused.
 */
#include "platform/windows_rules/battery_record.h"

#include "json/text.h"

namespace tarnel::platform {
namespace {

// The flags and markers of the battery class (poclass.h).
constexpr std::uint32_t kOnLine = 0x00000001;
constexpr std::uint32_t kDischarging = 0x00000002;
constexpr std::uint32_t kCharging = 0x00000004;
constexpr std::uint32_t kCritical = 0x00000008;
constexpr std::uint32_t kUnknownCapacity = 0xFFFFFFFF;
constexpr std::uint32_t kUnknownVoltage = 0xFFFFFFFF;
constexpr std::int32_t kUnknownRate = static_cast<std::int32_t>(0x80000000);

constexpr float kJoulesPerMilliwattHour = 3.6f;

// Checked in this order, so charging wins. Flags 0x6 (discharging and charging) give charging, and
// 0x9 (critical and on line) give empty.
BatteryState state_of(std::uint32_t flags) {
  if (flags & kCharging) return BatteryState::charging;
  if (flags & kCritical) return BatteryState::empty;
  if (flags & kDischarging) return BatteryState::discharging;
  if (flags & kOnLine) return BatteryState::full;
  return BatteryState::unknown;
}

std::string chemistry_name(const std::string& code) {
  // Matched trimmed and lower-cased; an unlisted code is returned trimmed, in its own case.
  std::string c = text::lower_ascii(text::trim(code));
  if (c == "lion" || c == "li-i" || c == "li") return "Li-ion";
  if (c == "lip" || c == "lipo") return "LiPo";
  if (c == "nimh") return "NiMH";
  if (c == "nicd") return "NiCd";
  if (c == "pbac") return "Lead acid";
  return std::string(text::trim(code));
}

float joules(std::uint32_t mwh) {
  // An unknown capacity counts as 0 J; 50000 mWh gives 180000 J.
  return mwh == kUnknownCapacity ? 0.0f : static_cast<float>(mwh) * kJoulesPerMilliwattHour;
}

}  // namespace

std::optional<Battery> battery_from_answers(const BatteryAnswers& a) {
  if (a.capacity_mwh == kUnknownCapacity || a.voltage_mv == kUnknownVoltage) return std::nullopt;
  Battery b;
  b.state = state_of(a.power_state);
  if (a.rate_mw != kUnknownRate) {
    // Only the magnitude is kept, widened first: -15000 mW gives 15 W whether charging or
    // discharging.
    std::int64_t mw = a.rate_mw < 0 ? -static_cast<std::int64_t>(a.rate_mw) : a.rate_mw;
    b.rate_watts = static_cast<float>(mw) / 1000.0f;
  }
  b.energy_j = joules(a.capacity_mwh);
  b.full_energy_j = joules(a.full_capacity_mwh);
  b.design_energy_j = joules(a.design_capacity_mwh);
  // A zero count leaves cycle_count at its default.
  if (a.cycle_count != 0) b.cycle_count = a.cycle_count;
  b.voltage_v = static_cast<float>(a.voltage_mv) / 1000.0f;
  b.chemistry = chemistry_name(a.chemistry);
  b.maker = a.maker;
  b.model = a.model;
  return b;
}

}  // namespace tarnel::platform
