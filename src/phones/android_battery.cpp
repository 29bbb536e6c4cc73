/*
 * Turns the output of two shell commands into one AndroidBattery record. read_android_battery runs
 * "dumpsys battery" and the capacity line of the battery statistics, then passes both texts to
 * battery_from, which finds each value by its key. Health comes from a saved percentage when one
 * is in range; otherwise it is estimated from the charge counter, the level and the design
 * capacity.
 */
#include "phones/android_battery.h"

#include <algorithm>

#include "json/numbers.h"
#include "json/reply_text.h"
#include "phones/android_text.h"

namespace tarnel::phones {
namespace {

std::optional<double> number(std::string_view text, std::string_view key) {
  return parse_number(value_after_key(text, key));
}

// Only a value of exactly one character is looked up, so a missing value, a longer value or an
// unlisted digit gives "unknown".
const char* health_word(const std::optional<std::string>& value) {
  if (!value || value->size() != 1) return "unknown";
  switch ((*value)[0]) {
    case '2': return "good";
    case '3': return "overheat";
    case '4': return "dead";
    case '5': return "over_voltage";
    case '6': return "failure";
    case '7': return "cold";
    default: return "unknown";
  }
}

}  // namespace

AndroidBattery battery_from(std::string_view b, std::string_view s) {
  AndroidBattery out;
  auto level = number(b, "level");
  // The first of the three power sources that reads "true" marks the battery as charging.
  for (const char* key : {"AC powered", "USB powered", "Wireless powered"}) {
    if (value_after_key(b, key) == "true") {
      out.charging = true;
      break;
    }
  }
  out.status = health_word(value_after_key(b, "health"));
  auto saved = number(b, "mSavedBatteryAsoc");
  // A saved percentage counts only when it is above 0 and at most 110; otherwise the estimate
  // below is tried.
  bool saved_present = saved && *saved > 0 && *saved <= 110;
  auto usage = number(b, "mSavedBatteryUsage");
  auto cycle_count = number(b, "cycle count");
  auto design = number_after_key(s, "Typical");
  if (!design) design = number_after_key(s, "Capacity");
  auto counter = number(b, "Charge counter");

  std::optional<double> h;
  if (saved_present) {
    h = saved;
  } else if (counter && *counter > 0 && level && *level >= 20 && design && *design > 0) {
    // With counter 3000000, level 80 and design 4000, the estimate is 3000000/1000 = 3000, then
    // 3000/0.8 = 3750, then 3750/4000*100 = 93.75. That lies within 40 to 110, so health_pct
    // becomes 93.8 and health_est is set.
    double estimate = (*counter / 1000) / (*level / 100) / *design * 100;
    if (estimate >= 40 && estimate <= 110) {
      h = estimate;
      out.health_est = true;
    }
  }
  // The value is capped at 100, so a saved 105 is reported as 100.
  if (h) out.health_pct = static_cast<float>(json::round1(std::min(*h, 100.0)));

  // The temperature is printed in tenths, so 312 becomes 31.2.
  if (auto t = number(b, "temperature")) out.temp_c = static_cast<float>(*t / 10);
  if (cycle_count && *cycle_count > 0) {
    out.cycles = json::saturate_u32(*cycle_count);
  } else if (usage && *usage > 0) {
    // Used only when there is no positive cycle count: a usage of 45000 becomes 450 cycles.
    out.cycles = json::saturate_u32(json::round_whole(*usage / 100));
  }
  if (design && *design > 0) out.design_mah = json::saturate_u32(*design);
  if (level) out.level_pct = static_cast<float>(*level);
  return out;
}

AndroidBattery read_android_battery(const Shell& shell) {
  auto b = shell(kDumpsysBattery);
  auto s = shell(kCapacityLine);
  return battery_from(b, s);
}

}  // namespace tarnel::phones
