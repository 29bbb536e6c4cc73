/*
 * Derives the battery summary from the platform's energy figures in joules. Health is full-charge
 * over design energy, charge is current over full-charge energy, and the grade follows from
 * health.
 */
#include "inspect/battery_grade.h"

#include <algorithm>
#include <cmath>

#include "json/reply_text.h"

namespace tarnel::inspect {

float battery_health_pct(float design_j, float full_j) {
  // Dividing joules by 3600 gives watt-hours: design 180000 J is 50 Wh and full 162000 J is 45 Wh,
  // so health is 90.0.
  float design_wh = design_j / 3600.0f, full_wh = full_j / 3600.0f;
  float pct = design_wh > 0 ? std::min(full_wh / design_wh * 100.0f, 100.0f)
                            : std::clamp(full_j / design_j, 0.0f, 1.0f) * 100.0f;
  return json::round1_f32(pct);
}

std::string battery_grade(float health_pct) {
  if (health_pct >= 80.0f) return "good";
  if (health_pct >= 70.0f) return "worn";
  return "replace";
}

float charge_pct(float energy_j, float full_j) {
  // For example, 36000 J of 144000 J is 0.25, which gives 25.
  return std::round(std::clamp(energy_j / full_j, 0.0f, 1.0f) * 100.0f);
}

DeviceBattery device_battery(const platform::Battery& b) {
  DeviceBattery d;
  d.health_pct = battery_health_pct(b.design_energy_j, b.full_energy_j);
  d.cycles = b.cycle_count;
  d.design_wh = json::round1_f32(b.design_energy_j / 3600.0f);
  d.full_wh = json::round1_f32(b.full_energy_j / 3600.0f);
  d.charge_pct = charge_pct(b.energy_j, b.full_energy_j);
  // The grade is taken from the health after it has been rounded to one decimal.
  d.grade = battery_grade(d.health_pct);
  return d;
}

void to_json(Json& j, const DeviceBattery& b) {
  j["health_pct"] = json::finite_or_null(b.health_pct);
  j["cycles"] = b.cycles;
  j["design_wh"] = json::f32(b.design_wh);
  j["full_wh"] = json::f32(b.full_wh);
  j["charge_pct"] = json::finite_or_null(b.charge_pct);
  j["os_reported_pct"] = nullptr;
  j["grade"] = b.grade;
}

}  // namespace tarnel::inspect
