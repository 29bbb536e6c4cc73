#include "inspect/deep.h"

#include <gtest/gtest.h>

#include "inspect/expect_members.h"
#include "json/reply_text.h"
#include "platform/sysinfo.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using testing::FakePrograms;

// The figures of this machine change between two readings.
std::string without_live_figures(Json reply) {
  for (const char* key : {"uptime_secs", "mem_total_gb", "mem_used_gb", "swap_used_gb"}) reply[key] = "live";
  return json::reply_text(reply);
}

TEST(DeepScript, FillsProductPowerBluetoothAndPorts) {
  struct Case {
    const char* name;
    const char* result;
    const char* want;
  };
  const Case cases[] = {
      {"Lenovo shows its version", R"({"vendor":"LENOVO","version":"ThinkPad X1","name":"20XW"})",
       R"({"vendor":"LENOVO","model_name":"ThinkPad X1"})"},
      {"Lenovo without a version", R"({"vendor":"lenovo","version":"None","name":"20XW"})", R"({"model_name":"20XW"})"},
      {"Lenovo with the placeholder", R"({"vendor":"Lenovo","version":"To be filled by O.E.M.","name":"20XW"})",
       R"({"model_name":"20XW"})"},
      {"longer vendor is not Lenovo", R"({"vendor":"Lenovo Group","version":"V","name":"N"})", R"({"model_name":"N"})"},
      {"placeholder only in its own case", R"({"vendor":" to be filled by o.e.m. ","name":"To be filled by O.E.M."})",
       R"({"vendor":"to be filled by o.e.m.","model_name":null})"},
      {"blank vendor", R"({"vendor":"   ","name":7})", R"({"vendor":null,"model_name":null})"},
      {"desktop without battery", R"({"online":null,"design":null,"pct":null})", R"({"power":null})"},
      {"laptop on the charger", R"({"online":true,"charging":false,"voltage":12345,"pct":87})",
       R"({"power":{"charger_connected":true,"charging":false,"charger_watts":null,"charge_pct":87,"full_mah":null,)"
       R"("design_mah":null,"voltage_v":12.3}})"},
      {"design alone makes power known", R"({"design":57000,"online":"yes","voltage":-1,"pct":8.5})",
       R"({"power":{"charger_connected":false,"charging":false,"charger_watts":null,"charge_pct":null,"full_mah":null,)"
       R"("design_mah":null,"voltage_v":null}})"},
      {"three devices", R"({"bt_ok":2,"bt_devices":["a","b",3,"c"]})",
       R"({"bluetooth":{"on":true,"chipset":null,"connected":[],"paired":3}})"},
      {"no devices, radio counted", R"({"bt_ok":1,"bt_devices":[]})", R"({"bluetooth":null})"},
      {"devices without a radio", R"({"bt_ok":0,"bt_devices":["WH-1000XM4"]})",
       R"({"bluetooth":{"on":false,"chipset":null,"connected":[],"paired":1}})"},
      {"controllers", R"({"usb":["USB 3.10 Host"," eXtensible ","xhci",null,"Intel xHCI"]})",
       R"({"ports":[{"name":"USB 3.10 Host","speed":"USB 3","devices":[]},{"name":" eXtensible ","speed":"USB 3","devices":[]},)"
       R"({"name":"xhci","speed":null,"devices":[]},{"name":"Intel xHCI","speed":"USB 3","devices":[]}]})"},
      {"one controller printed without brackets", R"({"usb":"Intel xHCI"})",
       R"({"ports":[{"name":"Intel xHCI","speed":"USB 3","devices":[]}]})"},
      {"usb neither texts nor a list of them", R"({"usb":{"Name":"Intel xHCI"}})", R"({"ports":[]})"},
      {"one device printed without brackets", R"({"bt_ok":1,"bt_devices":"WH-1000XM4"})",
       R"({"bluetooth":{"on":true,"chipset":null,"connected":[],"paired":1}})"},
      {"not an object", R"(["x"])", R"({"model_name":null,"vendor":null,"power":null,"bluetooth":null,"ports":[]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeepInfo info;
    read_deep_script(Json::parse(c.result), info);
    expect_members(Json(info), c.want);
  }
}

TEST(DeepMemory, OneDecimalOfGibibytes) {
  struct Case {
    MemoryFigures memory;
    double total, used, swap;
  };
  const Case cases[] = {
      {{16856141824, 8428070912, 0}, 15.7, 7.8, 0.0},
      {{1073741824, 2147483648, 161061274}, 1.0, 0.0, 0.2},
      {{0, 0, 0}, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory.total_bytes);
    DeepInfo info;
    fill_memory(info, c.memory);
    EXPECT_DOUBLE_EQ(info.mem_total_gb, c.total);
    EXPECT_DOUBLE_EQ(info.mem_used_gb, c.used);
    EXPECT_DOUBLE_EQ(info.swap_used_gb, c.swap);
  }
}

TEST(DeepInfoCommand, RunsTheScriptAndNetsh) {
  FakePrograms fakes;
  fakes.respond_file("powershell", "Win32_ComputerSystemProduct", "inspect/fixtures/deep/script_laptop.json");
  fakes.respond_file("netsh", "interfaces", "inspect/fixtures/deep/netsh_connected.txt");
  Json reply = deep_info();
  EXPECT_EQ(
      without_live_figures(reply),
      R"({"model_name":"ThinkPad T14 Gen 2i","vendor":"LENOVO","uptime_secs":"live","mem_total_gb":"live",)"
      R"("mem_used_gb":"live","swap_used_gb":"live",)"
      R"("power":{"charger_connected":true,"charging":false,"charger_watts":null,"charge_pct":87,)"
      R"("full_mah":null,"design_mah":null,"voltage_v":12.3},)"
      R"("wifi":{"connected":true,"standard":"802.11ax","generation":6,"band":"5 GHz","channel":"36",)"
      R"("signal_dbm":-55,"signal_pct":99,"noise_dbm":null,"rate_mbps":866,"supported":null},)"
      R"("bluetooth":{"on":true,"chipset":null,"connected":[],"paired":3},)"
      R"J("ports":[{"name":"Intel(R) USB 3.10 eXtensible Host Controller - 1.20 (Microsoft)","speed":"USB 3","devices":[]},)J"
      R"({"name":"Standard OpenHCD USB Host Controller","speed":null,"devices":[]}],)"
      R"("soldered":false,"apple_silicon":false})");
  EXPECT_EQ(fakes.calls("netsh"), (std::vector<std::vector<std::string>>{{"wlan", "show", "interfaces"}}));
  ASSERT_EQ(fakes.calls("powershell").size(), 1u);
  EXPECT_EQ(fakes.calls("powershell")[0].size(), 5u);
}

TEST(DeepPower, FromTheBatteryItself) {
  using platform::BatteryState;
  struct Case {
    const char* name;
    BatteryState state;
    float energy_j, full_j, voltage_v;
    const char* want;
  };
  const Case cases[] = {
      {"charging", BatteryState::charging, 36000, 144000, 12.345f,
       R"({"charger_connected":true,"charging":true,"charge_pct":25,"voltage_v":12.3})"},
      {"on battery", BatteryState::discharging, 143000, 144000, 11.96f,
       R"({"charger_connected":false,"charging":false,"charge_pct":99,"voltage_v":12.0})"},
      {"full on the charger", BatteryState::full, 150000, 144000, 13.0f,
       R"({"charger_connected":true,"charging":false,"charge_pct":100,"voltage_v":13.0})"},
      {"no energy or voltage read", BatteryState::unknown, 0, 0, 0,
       R"({"charger_connected":true,"charging":false,"charge_pct":null,"voltage_v":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Battery b;
    b.state = c.state;
    b.energy_j = c.energy_j;
    b.full_energy_j = c.full_j;
    b.voltage_v = c.voltage_v;
    expect_members(Json(power_from_battery(b)), c.want);
  }
}

TEST(DeepInfoCommand, PowerFromTheBatteryOnlyWhereTheScriptGivesNone) {
  platform::Battery charging;
  charging.state = platform::BatteryState::charging;
  charging.energy_j = 36000;
  charging.full_energy_j = 144000;
  charging.voltage_v = 12.345f;
  auto battery = [&] { return std::optional(charging); };
  {
    FakePrograms no_programs;
    expect_members(Json(collect_deep_info(battery)),
                   R"({"power":{"charger_connected":true,"charging":true,"charger_watts":null,"charge_pct":25,)"
                   R"("full_mah":null,"design_mah":null,"voltage_v":12.3}})");
  }
  FakePrograms fakes;
  fakes.respond_file("powershell", "Win32_ComputerSystemProduct", "inspect/fixtures/deep/script_laptop.json");
  expect_members(Json(collect_deep_info(battery)),
                 R"({"power":{"charger_connected":true,"charging":false,"charger_watts":null,"charge_pct":87,)"
                 R"("full_mah":null,"design_mah":null,"voltage_v":12.3}})");
}

TEST(DeepInfoCommand, WithoutTheProgramsStillAnswersThisMachine) {
  FakePrograms fakes;
  Json reply = Json(collect_deep_info([] { return std::optional<platform::Battery>(); }));
  EXPECT_EQ(
      without_live_figures(reply),
      R"({"model_name":null,"vendor":null,"uptime_secs":"live","mem_total_gb":"live","mem_used_gb":"live",)"
      R"("swap_used_gb":"live","power":null,"wifi":null,"bluetooth":null,"ports":[],"soldered":false,"apple_silicon":false})");
  auto memory = platform::read_memory();
  ASSERT_TRUE(memory.has_value());
  DeepInfo expected;
  fill_memory(expected, {memory->total_bytes, memory->available_bytes, memory->swap_used_bytes});
  EXPECT_DOUBLE_EQ(reply["mem_total_gb"].get<double>(), expected.mem_total_gb);
  EXPECT_GT(reply["mem_total_gb"].get<double>(), 0.0);
  EXPECT_GT(reply["uptime_secs"].get<std::uint64_t>(), 0u);
}

TEST(DeepInfoCommand, FallbackIsTheEmptyRecord) {
  EXPECT_EQ(
      json::reply_text(deep_info_fallback()),
      R"({"model_name":null,"vendor":null,"uptime_secs":0,"mem_total_gb":0.0,"mem_used_gb":0.0,"swap_used_gb":0.0,)"
      R"("power":null,"wifi":null,"bluetooth":null,"ports":[],"soldered":false,"apple_silicon":false})");
}

}  // namespace
}  // namespace tarnel::inspect
