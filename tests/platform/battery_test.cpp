/*
 * Builds fake power_supply folders in a temporary tree and checks how read_batteries and
 * first_battery turn their files into battery records. The checks cover unit conversion, the
 * charging state and which supplies are passed over.
 */
#include "platform/battery.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

using testing::TempTree;
using Files = std::map<std::string, std::string>;

void write_supply(const TempTree& t, const std::string& name, const Files& files) {
  // Every value is written with a trailing newline, so parsing is tested on newline-ended values.
  for (const auto& [file, value] : files) t.write(name + "/" + file, value + "\n");
}

// Energy is in microwatt-hours, voltage in microvolts and power in microwatts; the expected values
// below assume these units.
const Files kEnergyBattery = {{"type", "Battery"},           {"status", "Discharging"},
                              {"voltage_now", "12000000"},   {"energy_now", "10000000"},
                              {"energy_full", "40000000"},   {"energy_full_design", "50000000"},
                              {"power_now", "7250000"},      {"cycle_count", "312"},
                              {"technology", "Li-ion"},      {"manufacturer", "ACME"},
                              {"model_name", "BAT-1"}};

TEST(ReadBatteries, ConvertsEnergyToJoules) {
  TempTree t;
  write_supply(t, "BAT0", kEnergyBattery);
  auto b = first_battery(t.root());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->state, BatteryState::discharging);
  EXPECT_FLOAT_EQ(b->energy_j, 36000.0f);  // 10 Wh
  // Microwatt-hours are divided by 1e6 and multiplied by 3600: 40000000 gives 144000 J full and
  // 50000000 gives 180000 J design.
  EXPECT_FLOAT_EQ(b->full_energy_j, 144000.0f);
  EXPECT_FLOAT_EQ(b->design_energy_j, 180000.0f);
  // 7250000 µW is 7.25 W and 12000000 µV is 12 V.
  EXPECT_FLOAT_EQ(b->rate_watts, 7.25f);
  EXPECT_FLOAT_EQ(b->voltage_v, 12.0f);
  EXPECT_EQ(b->cycle_count, 312u);
  EXPECT_EQ(b->chemistry, "Li-ion");
  EXPECT_EQ(b->maker, "ACME");
  EXPECT_EQ(b->model, "BAT-1");
}

TEST(ReadBatteries, ChargeCountersUseTheVoltage) {
  TempTree t;
  write_supply(t, "BAT1", {{"type", "Battery"}, {"status", "Charging"}, {"voltage_now", "10000000"},
                           {"voltage_min_design", "11000000"}, {"charge_now", "1000000"},
                           {"charge_full", "4000000"}, {"charge_full_design", "5000000"},
                           {"current_now", "-500000"}, {"cycle_count", "0"}});
  // Charge in microamp-hours is multiplied by voltage_now. The design figure instead uses
  // voltage_min_design: 5 Ah times 11 V times 3600 is 198000 J.
  auto b = first_battery(t.root());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->state, BatteryState::charging);
  EXPECT_FLOAT_EQ(b->energy_j, 36000.0f);                 // 1 Ah at 10 V
  EXPECT_FLOAT_EQ(b->full_energy_j, 144000.0f);           // 4 Ah at 10 V
  EXPECT_FLOAT_EQ(b->design_energy_j, 5 * 11 * 3600.0f);  // at the design voltage
  // The rate is current times voltage, -0.5 A at 10 V, with the sign dropped.
  EXPECT_FLOAT_EQ(b->rate_watts, 5.0f) << "a magnitude";
  EXPECT_FALSE(b->cycle_count) << "a count of 0 is none";
}

TEST(ReadBatteries, StateFromStatusLevelAndLinePower) {
  struct Case {
    const char* status;
    const char* level;
    bool mains_online;
    BatteryState expected;
  };
  // Charging wins even at a critical level, and discharging at a critical level reads as empty. An
  // online mains supply turns an unknown status into full but leaves discharging as it is. "Not
  // charging" counts as full.
  const Case cases[] = {
      {"Charging", "Critical", false, BatteryState::charging},
      {"Discharging", "Critical", false, BatteryState::empty},
      {"Discharging", "Normal", true, BatteryState::discharging},
      {"Unknown", "Normal", true, BatteryState::full},
      {"Not charging", "Normal", false, BatteryState::full},
      {"Full", "Full", false, BatteryState::full},
      {"Unknown", "Normal", false, BatteryState::unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " / " + c.level + (c.mains_online ? " / mains" : ""));
    TempTree t;
    Files f = kEnergyBattery;
    f["status"] = c.status;
    f["capacity_level"] = c.level;
    write_supply(t, "BAT0", f);
    // A mains supply beside the battery, whose online flag feeds into the state.
    write_supply(t, "AC", {{"type", "Mains"}, {"online", c.mains_online ? "1" : "0"}});
    auto b = first_battery(t.root());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->state, c.expected);
  }
}

TEST(ReadBatteries, PassesOverWhatIsNotAReadableSystemBattery) {
  struct Case {
    const char* name;
    Files change;
    const char* remove;
  };
  // Each case spoils BAT0 in one way while BAT1 stays good, so exactly one battery, the second,
  // must remain.
  const Case cases[] = {
      {"a mouse battery", {{"scope", "Device"}}, nullptr},
      {"not present", {{"present", "0"}}, nullptr},
      {"a charger", {{"type", "Mains"}}, nullptr},
      {"no voltage", {}, "voltage_now"},
      {"no remaining capacity", {}, "energy_now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    Files bad = kEnergyBattery;
    for (const auto& [k, v] : c.change) bad[k] = v;
    // Removal drops the file entirely, which tests a missing file rather than an empty value.
    if (c.remove) bad.erase(c.remove);
    write_supply(t, "BAT0", bad);
    Files good = kEnergyBattery;
    good["model_name"] = "second";
    write_supply(t, "BAT1", good);
    auto all = read_batteries(t.root());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].model, "second");
  }
}

TEST(ReadBatteries, NoFolderGivesNoBattery) {
  // A missing folder is no error, just no batteries.
  EXPECT_TRUE(read_batteries("/nonexistent/power_supply").empty());
  EXPECT_FALSE(first_battery("/nonexistent/power_supply"));
}

}  // namespace
}  // namespace tarnel::platform
