/*
 * Checks battery_from_answers, which turns raw battery figures in milliwatt-hours, millivolts and
 * milliwatts into joules, volts and watts, plus a state and a chemistry name. laptop() gives one
 * full set of answers that each test changes in one place.
 */
#include "platform/windows_rules/battery_record.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

// Power state flags, combined bitwise in the cases below.
constexpr std::uint32_t kOnLine = 1, kDischarging = 2, kCharging = 4, kCritical = 8;
constexpr std::uint32_t kUnknown = 0xFFFFFFFF;

BatteryAnswers laptop() {
  BatteryAnswers a;
  a.power_state = kDischarging;
  a.capacity_mwh = 30000;
  a.voltage_mv = 11400;
  a.rate_mw = -12500;
  a.full_capacity_mwh = 45000;
  a.design_capacity_mwh = 50000;
  a.cycle_count = 212;
  a.chemistry = "LIon";
  a.maker = "SMP";
  a.model = "5B10W13975";
  return a;
}

TEST(BatteryFromAnswers, CapacitiesInJoulesRateAsAMagnitude) {
  auto b = battery_from_answers(laptop());
  ASSERT_TRUE(b);
  // Energy is mWh times 3.6: 30000 mWh gives 108000 J, 45000 gives 162000 and 50000 gives 180000.
  EXPECT_FLOAT_EQ(b->energy_j, 108000.0f);
  EXPECT_FLOAT_EQ(b->full_energy_j, 162000.0f);
  EXPECT_FLOAT_EQ(b->design_energy_j, 180000.0f);
  // The rate of -12500 mW while discharging comes out as its magnitude, 12.5 W; 11400 mV gives
  // 11.4 V.
  EXPECT_FLOAT_EQ(b->rate_watts, 12.5f);
  EXPECT_FLOAT_EQ(b->voltage_v, 11.4f);
  EXPECT_EQ(b->cycle_count, 212u);
  // The chemistry code "LIon" is given as "Li-ion".
  EXPECT_EQ(b->chemistry, "Li-ion");
  EXPECT_EQ(b->maker, "SMP");
  EXPECT_EQ(b->state, BatteryState::discharging);
}

TEST(BatteryFromAnswers, StateByTheFlagsInOrder) {
  struct Case {
    std::uint32_t flags;
    BatteryState state;
  };
  // Charging wins over critical and online, and critical with discharging is empty. Discharging
  // wins over online, online alone is full, and no flag is unknown.
  const Case cases[] = {
      {kCharging | kCritical | kOnLine, BatteryState::charging},
      {kCritical | kDischarging, BatteryState::empty},
      {kDischarging | kOnLine, BatteryState::discharging},
      {kOnLine, BatteryState::full},
      {0, BatteryState::unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    auto a = laptop();
    a.power_state = c.flags;
    EXPECT_EQ(battery_from_answers(a)->state, c.state);
  }
}

TEST(BatteryFromAnswers, UnknownFiguresAndNoneCounts) {
  auto a = laptop();
  // A rate of 0x80000000, a cycle count of 0 and an unknown design capacity give 0 W, no cycle
  // count and 0 J, rather than failing.
  a.rate_mw = static_cast<std::int32_t>(0x80000000);
  a.cycle_count = 0;
  a.design_capacity_mwh = kUnknown;
  auto b = battery_from_answers(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rate_watts, 0.0f);
  EXPECT_FALSE(b->cycle_count);
  EXPECT_EQ(b->design_energy_j, 0.0f);

  auto no_capacity = laptop();
  no_capacity.capacity_mwh = kUnknown;
  // An unknown capacity or voltage makes the whole record fail.
  EXPECT_FALSE(battery_from_answers(no_capacity));
  auto no_voltage = laptop();
  no_voltage.voltage_mv = kUnknown;
  EXPECT_FALSE(battery_from_answers(no_voltage));
}

}  // namespace
}  // namespace tarnel::platform
