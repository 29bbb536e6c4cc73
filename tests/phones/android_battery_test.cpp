/*
 * Checks battery_from, which builds a battery reading from dumpsys battery text and a batterystats
 * Capacity line. It gives charging from the powered flags, a status word from the health code, and
 * a health percentage. It also gives cycles, design capacity, temperature and level. Values that
 * are absent or unusable stay empty.
 */
#include "phones/android_battery.h"

#include <gtest/gtest.h>

namespace tarnel::phones {
namespace {

using F = std::optional<float>;
using U = std::optional<std::uint32_t>;

// Only a lowercase "true" counts, so "AC powered: True" is not charging. Health codes follow
// Android's numbering: 2 is good, 5 over_voltage and 7 cold. Code 1 and unknown codes such as 22
// read as unknown.
TEST(AndroidBattery, ChargingAndHealthWord) {
  struct Case {
    const char* dumpsys;
    bool charging;
    const char* status;
  };
  const Case cases[] = {
      {"  AC powered: false\n  USB powered: true\n  Wireless powered: true\n  health: 2\n", true, "good"},
      {"  AC powered: True\n  health: 7\n", false, "cold"},
      {"  Wireless powered: true\n  health: 1\n", true, "unknown"},
      {"  health: 22\n", false, "unknown"},
      {"  health: 5\n", false, "over_voltage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dumpsys);
    auto b = battery_from(c.dumpsys, "");
    EXPECT_EQ(b.charging, c.charging);
    EXPECT_EQ(b.status, c.status);
  }
}

// A saved 92 is used as is and 105 is capped to 100, but 0 or 120 falls to the estimate. The
// estimate is charge counter over level over design: 3200000 at level 80 against 5000 gives 80. No
// estimate is made below level 20. Out-of-range estimates such as 35 or 111 are dropped, while 108
// is capped to 100. 3333333 gives 83.33, rounded to 83.3.
TEST(AndroidBattery, HealthFromSavedValueOrEstimate) {
  struct Case {
    const char* name;
    const char* dumpsys;
    const char* stats;
    F health;
    bool estimated;
  };
  const char* design = "Capacity: 5000";
  const Case cases[] = {
      {"saved", "mSavedBatteryAsoc: 92\n", "", 92.0f, false},
      {"saved above 100 capped", "mSavedBatteryAsoc: 105\n", "", 100.0f, false},
      {"saved 0 falls to estimate", "mSavedBatteryAsoc: 0\nCharge counter: 3200000\nlevel: 80\n", design, 80.0f, true},
      {"saved 120 falls to estimate", "mSavedBatteryAsoc: 120\nCharge counter: 3200000\nlevel: 80\n", design, 80.0f,
       true},
      {"level below 20", "Charge counter: 3200000\nlevel: 15\n", design, std::nullopt, false},
      {"estimate 35", "Charge counter: 1400000\nlevel: 80\n", design, std::nullopt, false},
      {"estimate 111", "Charge counter: 4440000\nlevel: 80\n", design, std::nullopt, false},
      {"estimate 108 capped", "Charge counter: 4320000\nlevel: 80\n", design, 100.0f, true},
      {"estimate rounded", "Charge counter: 3333333\nlevel: 80\n", design, 83.3f, true},
      {"no design", "Charge counter: 3200000\nlevel: 80\n", "", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = battery_from(c.dumpsys, c.stats);
    EXPECT_EQ(b.health_pct, c.health);
    EXPECT_EQ(b.health_est, c.estimated);
  }
}

// Typical is preferred over Capacity for the design value. Without a cycle count,
// mSavedBatteryUsage 12345 gives 123 cycles. A temperature of 285 is in tenths, so 28.5 degrees.
// Zeros read as missing, and 9999999999 cycles clamp to the largest 32-bit value.
TEST(AndroidBattery, CyclesDesignTemperatureLevel) {
  struct Case {
    const char* dumpsys;
    const char* stats;
    U cycles;
    U design;
    F temp;
    F level;
  };
  const Case cases[] = {
      {"cycle count: 250\nmSavedBatteryUsage: 12345\ntemperature: 285\nlevel: 64\n",
       "Capacity: 4855, Computed drain: 1203, Typical: 5000", 250u, 5000u, 28.5f, 64.0f},
      {"mSavedBatteryUsage: 12345\n", "Capacity: 4855, Computed drain: 1203", 123u, 4855u, std::nullopt, std::nullopt},
      {"cycle count: 0\nmSavedBatteryUsage: 0\n", "Capacity: 0", std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},
      {"cycle count: 9999999999\n", "", 4294967295u, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dumpsys);
    auto b = battery_from(c.dumpsys, c.stats);
    EXPECT_EQ(b.cycles, c.cycles);
    EXPECT_EQ(b.design_mah, c.design);
    EXPECT_EQ(b.temp_c, c.temp);
    EXPECT_EQ(b.level_pct, c.level);
  }
}

TEST(AndroidBattery, NothingReadIsTheEmptyReading) {
  auto b = battery_from("", "");
  EXPECT_FALSE(b.level_pct || b.temp_c || b.health_pct || b.cycles || b.design_mah);
  EXPECT_FALSE(b.charging);
  EXPECT_FALSE(b.health_est);
  EXPECT_EQ(b.status, "unknown");
}

}  // namespace
}  // namespace tarnel::phones
