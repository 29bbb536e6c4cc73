#pragma once
// The summary's battery wear figures and grade, in single precision.
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"
#include "platform/battery.h"

namespace tarnel::inspect {

struct DeviceBattery {
  float health_pct = 0;  // not finite when it cannot be computed
  std::optional<std::uint32_t> cycles;
  float design_wh = 0;
  float full_wh = 0;
  float charge_pct = 0;  // not finite when current and full energy are both 0
  std::string grade;
};

// Full-charge over design energy, capped at 100, one decimal.
float battery_health_pct(float design_j, float full_j);
// "good" from 80, "worn" from 70, else (also for no number) "replace".
std::string battery_grade(float health_pct);
// Current over full-charge energy, clamped to 0..1, as a whole percent.
float charge_pct(float energy_j, float full_j);

DeviceBattery device_battery(const platform::Battery& battery);
void to_json(Json& j, const DeviceBattery& battery);

}  // namespace tarnel::inspect
