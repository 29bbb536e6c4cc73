#pragma once
// A battery record from the battery device class's answers: pure rules, so
// their tests run on every system.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/battery.h"

namespace tarnel::platform {

// The figures of BATTERY_INFORMATION and BATTERY_STATUS, as the driver gives them.
struct BatteryAnswers {
  std::uint32_t power_state = 0;          // BATTERY_CHARGING, _CRITICAL, _DISCHARGING, _POWER_ON_LINE
  std::uint32_t capacity_mwh = 0;         // remaining
  std::uint32_t voltage_mv = 0;
  std::int32_t rate_mw = 0;
  std::uint32_t full_capacity_mwh = 0;
  std::uint32_t design_capacity_mwh = 0;
  std::uint32_t cycle_count = 0;
  std::string chemistry;                  // the four characters, as given
  std::string maker;
  std::string model;
};

// Nothing when the remaining capacity or the voltage is reported unknown.
std::optional<Battery> battery_from_answers(const BatteryAnswers& answers);

}  // namespace tarnel::platform
