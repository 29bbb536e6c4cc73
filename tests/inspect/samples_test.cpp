/*
 * Checks sample building. Battery figures come either from a Battery record or from a power_supply
 * folder. GPU figures come from the first line of comma-separated tool output, both directly and
 * through a fake nvidia-smi. Fan speeds are always null. Samples are compared as exact reply text,
 * so key order and rounding are checked too.
 */
#include "inspect/samples.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "support/temp_tree.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using platform::Battery;
using platform::BatteryState;

// Sets only state, rate and the two energies, leaving the other Battery fields at their defaults.
Battery battery(BatteryState state, float rate, float energy, float full) {
  Battery b;
  b.state = state;
  b.rate_watts = rate;
  b.energy_j = energy;
  b.full_energy_j = full;
  return b;
}

// pct is energy over full energy: 36,000 / 180,000 gives 20.0, capped at 100. Energy with no full
// figure reads 100, and no energies give null. full_wh is joules / 3600, so 180,000 gives 50.0,
// and 100 J rounds to 0 and is written as null. Only discharging clears plugged. Watts appear only
// when discharging with a nonzero rate, with 7.25 written as 7.3.
TEST(BatterySample, Figures) {
  struct Case {
    const char* name;
    Battery battery;
    const char* json;
  };
  const Case cases[] = {
      {"a fifth charged", battery(BatteryState::charging, 9, 36000, 180000),
       R"({"pct":20.0,"plugged":true,"watts":null,"full_wh":50.0})"},
      {"more than full", battery(BatteryState::full, 0, 200000, 180000),
       R"({"pct":100.0,"plugged":true,"watts":null,"full_wh":50.0})"},
      {"no full energy", battery(BatteryState::unknown, 0, 5, 0),
       R"({"pct":100.0,"plugged":true,"watts":null,"full_wh":null})"},
      {"no energies", battery(BatteryState::unknown, 0, 0, 0),
       R"({"pct":null,"plugged":true,"watts":null,"full_wh":null})"},
      {"discharging", battery(BatteryState::discharging, 7.25f, 36000, 180000),
       R"({"pct":20.0,"plugged":false,"watts":7.3,"full_wh":50.0})"},
      {"discharging, rate unknown", battery(BatteryState::discharging, 0, 36000, 180000),
       R"({"pct":20.0,"plugged":false,"watts":null,"full_wh":50.0})"},
      {"critical reads as empty", battery(BatteryState::empty, 7.25f, 1000, 180000),
       R"({"pct":1.0,"plugged":true,"watts":null,"full_wh":50.0})"},
      {"full energy rounding to 0", battery(BatteryState::full, 0, 100, 100),
       R"({"pct":100.0,"plugged":true,"watts":null,"full_wh":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(json::reply_text(Json(battery_sample_from(c.battery))), c.json);
  }
  // No battery gives no sample at all rather than an all-null one.
  EXPECT_FALSE(battery_sample_from(std::nullopt));
}

#ifndef _WIN32  // a power_supply folder: Windows reads the battery class
// An empty root gives null. BAT0 holds micro-watt-hours and micro-watts: 10,000,000 of 50,000,000
// is 20 %, full is 50 Wh, and 6,540,000 µW is written as 6.5 W.
TEST(BatterySample, FromThePowerSupplyFolder) {
  testing::TempTree t;
  EXPECT_TRUE(sample_battery(t.root()).is_null());
  for (auto [file, value] : {std::pair{"type", "Battery"}, {"status", "Discharging"}, {"voltage_now", "11000000"},
                             {"energy_now", "10000000"}, {"energy_full", "50000000"}, {"power_now", "6540000"}})
    t.write(std::string("BAT0/") + file, value);
  EXPECT_EQ(json::reply_text(sample_battery(t.root())), R"({"pct":20.0,"plugged":false,"watts":6.5,"full_wh":50.0})");
}
#endif

// Only the first line counts and fields past the fourth are ignored. Fields are trimmed, and
// "[N/A]" or a missing field becomes null. 45.9 truncates to 45, -3 clamps to 0, and an oversized
// number stops at the 32-bit maximum. Empty or absent output gives null.
TEST(GpuSample, FirstLineFields) {
  struct Case {
    std::optional<std::string> output;
    const char* json;  // "null" for no sample
  };
  const Case cases[] = {
      {"NVIDIA GeForce RTX 3060, 45, 1380, 3\r\n", R"({"name":"NVIDIA GeForce RTX 3060","temp_c":45,"clock_mhz":1380,"util_pct":3})"},
      {"RTX, 45, [N/A], 3", R"({"name":"RTX","temp_c":45,"clock_mhz":null,"util_pct":3})"},
      {"RTX, 45.9, -3, 99999999999", R"({"name":"RTX","temp_c":45,"clock_mhz":0,"util_pct":4294967295})"},
      {"RTX", R"({"name":"RTX","temp_c":null,"clock_mhz":null,"util_pct":null})"},
      {"A, 1, 2, 3, 4\nB, 5, 6, 7\n", R"({"name":"A","temp_c":1,"clock_mhz":2,"util_pct":3})"},
      {", , ,", R"({"name":"","temp_c":null,"clock_mhz":null,"util_pct":null})"},
      {"", "null"},
      {std::nullopt, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output.value_or("<nothing>"));
    EXPECT_EQ(json::reply_text(Json(parse_gpu_sample(c.output))), c.json);
  }
}

#ifndef _WIN32  // nvidia-smi on PATH: Windows finds it at its fixed path
// With no programs there is no sample. With the fake there is exactly one call carrying the two
// query arguments.
TEST(GpuSample, ThroughTheGraphicsTool) {
  {
    testing::FakePrograms no_programs;
    EXPECT_TRUE(gpu_sample().is_null());
  }
  testing::FakePrograms fakes;
  fakes.respond("nvidia-smi", "--format=csv,noheader,nounits", "NVIDIA T600 Laptop GPU, 52, 1395, 17\n");
  EXPECT_EQ(json::reply_text(gpu_sample()), R"({"name":"NVIDIA T600 Laptop GPU","temp_c":52,"clock_mhz":1395,"util_pct":17})");
  auto calls = fakes.calls("nvidia-smi");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{kGpuQueryArg, kGpuFormatArg}));
}
#endif

TEST(FanSpeeds, AlwaysNull) { EXPECT_TRUE(fan_speeds().is_null()); }

}  // namespace
}  // namespace tarnel::inspect
