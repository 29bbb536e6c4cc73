#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/key_shape.h"
#include "inspect/battery_grade.h"
#include "inspect/bench.h"
#include "inspect/samples.h"
#include "inspect/storage.h"
#include "inspect/stress.h"
#include "inspect/device_info.h"
#include "phones/fake_adb.h"
#include "phones/fake_usbmuxd.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "usb/verify.h"
#include "usb/volumes.h"

namespace tarnel::app {
namespace {

namespace fs = std::filesystem;
using tarnel::testing::FakePrograms;

// The front end's pages and sample mode are built on these answers, so a key
// that the native side renames or drops must fail here, not in the window.
const fs::path kFixtures = tarnel::testing::frontend_fixtures_dir();

Json fixture(const std::string& command) {
  return Json::parse(tarnel::testing::read_file(kFixtures / (command + ".json")));
}

// What a fake program prints when its last argument holds `word`: a text,
// or the fixture file under tests/ that `file` names.
struct Output {
  const char* program;
  const char* word;
  std::string text;
  const char* file = nullptr;
};

Output from_file(const char* program, const char* word, const char* file) { return {program, word, "", file}; }

// What stands in for the phones: a fake daemon or a fake adb, for as long
// as the run holds it.
using Scene = std::function<std::shared_ptr<void>()>;

// A command whose body is run here, with its payload and the outputs of the
// programs it starts (no real program runs).
struct RecordedRun {
  const char* payload = "{}";
  std::vector<Output> outputs;
  Scene scene = nullptr;
};

using Config = nlohmann::json;

// A trusted iPhone with its battery and identifiers.
Config trusted_iphone() {
  return {{"udid", "00008110-000A1B2C3D4E5F60"},
          {"id", 1},
          {"values",
           {{"DeviceName", "Lan's iPhone"}, {"ProductType", "iPhone15,2"}, {"ProductVersion", "17.5.1"},
            {"SerialNumber", "F2LXK0ABCD12"}, {"InternationalMobileEquipmentIdentity", "356938035643809"}}},
          {"battery", {{"CurrentCapacity", 81}, {"CycleCount", 412}, {"DesignCapacity", 3200}}}};
}

struct PhonesAttached {
  tarnel::testing::FakeUsbmuxd mux{Config{{"devices", {trusted_iphone()}}}};
  tarnel::testing::FakeAdb adb;  // a Galaxy phone and a Quest headset with its controllers
  tarnel::testing::ScopedEnv home{"ANDROID_HOME", adb.android_home().c_str()};
};

std::shared_ptr<void> phones_attached() { return std::make_shared<PhonesAttached>(); }

const char* const kWingetTable =
    "Name            Id             Version  Available Source\n"
    "----------------------------------------------------------\n"
    "Google Chrome   Google.Chrome  131.0.1  131.0.2   winget\n";

const char* const kUninstallEntries =
    R"([{"id":"HKLM\\X","DisplayName":"7-Zip","DisplayVersion":"23.01","Publisher":"Igor Pavlov",)"
    R"("EstimatedSize":5632,"InstallDate":"20240211"}])";

const std::map<std::string, RecordedRun> kRuns = {
    {"hardware_details",
     {"{}", {from_file("powershell", "Get-PhysicalDisk", "inspect/fixtures/inventory_output.json")}}},
    {"win_extra",
     {"{}", {from_file("powershell", "UEFISecureBootEnabled", "inspect/fixtures/winextra/gaming_laptop.json")}}},
    {"deep_info",
     {"{}",
      {from_file("powershell", "Win32_ComputerSystemProduct", "inspect/fixtures/deep/script_laptop.json"),
       from_file("netsh", "interfaces", "inspect/fixtures/deep/netsh_connected.txt")}}},
    {"cpuz_info", {"{}", {from_file("powershell", "Win32_PhysicalMemoryArray", "inspect/fixtures/cpuz/laptop.json")}}},
    {"this_ids", {}},
    {"full_serial", {"{}", {{"powershell", "Win32_BIOS", "PF3KX27QZ\r\n"}}}},
    {"security_checks", {}},
    {"software_updates",
     {"{}",
      {{"powershell", "Microsoft.Update.Session", "2025-12 Cumulative Update\r\n"},
       {"winget", "--disable-interactivity", kWingetTable}}}},
    {"list_apps", {"{}", {{"powershell", "Uninstall", kUninstallEntries}}}},
    {"startup_items", {"{}", {{"powershell", "Win32_StartupCommand", R"([{"Name":"Zoom","Location":"Startup"}])"}}}},
    {"system_crashes",
     {"{}", {from_file("powershell", "Get-WinEvent", "inspect/fixtures/crashes/three_crashes.json")}}},
    {"fan_speeds", {}},
    {"live_stats", {}},
    {"open_system", {R"({"target":"storage"})"}},
    {"reveal_file", {R"({"path":"/nonexistent/tarnel-report.csv"})"}},
    {"save_to_downloads", {R"({"name":"tarnel-report.csv","content":"a,b\n"})"}},
    {"share_airdrop", {R"({"url":"https://example.com"})"}},
    {"usb_speed", {R"({"mount":"/media/stick"})"}},
    {"usb_verify_start", {R"({"mount":"/media/stick","maxGb":0})"}},
    {"usb_verify_status", {}},
    {"usb_verify_cancel", {}},
    {"ios_devices", {"{}", {}, phones_attached}},
    {"android_devices", {"{}", {}, phones_attached}},
    {"cable_peek", {"{}", {}, phones_attached}},
    {"phone_keys", {R"({"action":"home"})"}},
    {"phone_vibrate", {}},
};

platform::Battery laptop_battery() {
  platform::Battery b;
  b.state = platform::BatteryState::discharging;
  b.rate_watts = 7.4f;
  b.energy_j = 127000;
  b.full_energy_j = 163000;
  b.design_energy_j = 189000;
  b.cycle_count = 214;
  return b;
}

// Bodies too slow or too wide for a test run (the benchmark, the disk walk),
// or that read this machine's disks and battery: a record as they build it.
// The stress run is the body's own, with a short tick.
const std::map<std::string, std::function<Json()>> kRecords = {
    {"device_info",
     [] {
       inspect::DeviceInfo info;
       info.disks.push_back({"Windows", "C:\\", 511.1, 203.4, "ssd"});
       info.battery = inspect::device_battery(laptop_battery());
       return Json(info);
     }},
    {"storage_scan",
     [] {
       inspect::StorageScan scan;
       scan.categories.push_back({"downloads", 21480000000, false});
       scan.large_files.push_back({"/home/lan/Downloads/x.iso", "x.iso", 6812000000, 1712345678});
       return Json(scan);
     }},
    {"run_benchmarks",
     [] { return Json(inspect::BenchmarkResult{2140.0, 3310.0, 1820u, 14350u, 16, 91u}); }},
    {"stress_cpu", [] { return Json(inspect::run_stress(5, 1, std::chrono::milliseconds(10)).value()); }},
    {"battery_sample", [] { return Json(inspect::battery_sample_from(laptop_battery())); }},
    // Windows runs the tool from its own folder only, where no fake can stand in.
    {"gpu_sample", [] { return Json(inspect::parse_gpu_sample("NVIDIA T600 Laptop GPU, 52, 1395, 17\n")); }},
    {"usb_list",
     [] {
       return Json(std::vector<usb::UsbVolume>{
           {"/media/lan/KINGSTON", "KINGSTON", "vfat", 31004295168, 30982115328, true}});
     }},
    // These two would write to the volume the test program runs from.
    {"usb_stock_file", [] { return Json("/media/lan/KINGSTON/Tarnel-kiem-kho.csv"); }},
    {"usb_stock_add", [] { return Json("/media/lan/KINGSTON/Tarnel-kiem-kho.csv"); }},
};

class ReplyShapeTest : public ::testing::Test {
 protected:
  Json answer(const core::CommandRow& row, const RecordedRun& how) {
    std::shared_ptr<void> phones = how.scene ? how.scene() : nullptr;
    FakePrograms fakes;
    for (const auto& o : how.outputs)
      o.file ? fakes.respond_file(o.program, o.word, o.file) : fakes.respond(o.program, o.word, o.text);
    tarnel::testing::TempTree home;
    fs::create_directories(home / "Downloads");
    tarnel::testing::ScopedEnv h("HOME", home.root());
    tarnel::testing::ScopedEnv profile("USERPROFILE", nullptr);
    auto work = row.prepare(core::Args(row.name, how.payload));
    if (!work) {
      ADD_FAILURE() << work.error();
      return nullptr;
    }
    auto reply = (*work)();
    if (!reply) {
      ADD_FAILURE() << reply.error();
      return nullptr;
    }
    return *reply;
  }

  inspect::LiveState live;
  std::vector<core::CommandRow> rows = front_end_commands(live);
};

void expect_shape(const Json& want, const Json& got, bool whole, const char* what) {
  for (const auto& d : tarnel::testing::shape_differences(tarnel::testing::key_shape(want),
                                                          tarnel::testing::key_shape(got), whole))
    ADD_FAILURE() << what << ": " << d;
}

// This platform reads no fans: the reply is always null, and the fixture
// shows the record the page takes where there is a reading.
const std::set<std::string> kNullHere = {"fan_speeds"};

TEST_F(ReplyShapeTest, EveryFixtureNamesACommand) {
  std::set<std::string> names;
  for (const auto& r : rows) names.insert(std::string(r.name));
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(entry.path().extension(), ".json");
    EXPECT_TRUE(names.count(entry.path().stem().string()));
  }
}

// The fixtures are the page's view of each answer (the front end's tests hold
// them to its record types); here the native writers are held to them.
TEST_F(ReplyShapeTest, EveryCommandAnswersWithItsFixturesKeys) {
  ASSERT_TRUE(fs::is_directory(kFixtures)) << kFixtures;
  for (const auto& row : rows) {
    std::string name(row.name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(kFixtures / (name + ".json"))) << "every command needs a fixture";
    Json want = fixture(name);
    ASSERT_TRUE(row.fallback);
    expect_shape(want, *row.fallback, false, "fallback");

    auto record = kRecords.find(name);
    auto how = kRuns.find(name);
    ASSERT_NE(record != kRecords.end(), how != kRuns.end()) << "give the command a recorded run or a record";
    Json reply = record != kRecords.end() ? record->second() : answer(row, how->second);
    // Null or empty only where that is the whole answer (usb_verify_cancel's null).
    if (want.is_null() || (want.is_array() && want.empty())) {
      EXPECT_EQ(reply, want) << "a fixture shows a real answer";
    }
    if (kNullHere.count(name)) {
      EXPECT_TRUE(reply.is_null()) << reply.dump();
      continue;
    }
    expect_shape(want, reply, true, "reply");
  }
}

}  // namespace
}  // namespace tarnel::app
