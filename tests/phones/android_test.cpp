/*
 * Checks reading Android phones through adb. It covers the display name, memory and storage sizes,
 * parsing adb's device listing and the record each device becomes. It also covers reading ready
 * devices through a fake adb under per-query, per-device and per-listing time limits, caps on text
 * length and device count, and finding adb. Records are compared as reply text of SortedJson, so
 * keys come in byte order and the expected text is fixed.
 */
#include "phones/android.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "phones/device_bounds.h"
#include "phones/fake_adb.h"
#include "phones/listing_time.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::phones {
namespace {

using testing::FakeAdb;

std::string text_of(const AndroidDevice& d) { return json::reply_text(Json(SortedJson(d))); }

// A search that reads its variables from `env` (by reference, so a test may change it).
AdbSearch search_in(const std::map<std::string, std::string>& env, std::vector<std::string> fixed) {
  // The lambda holds env by reference, so env must outlive the search. A test can reassign env and
  // the same search reads the new values.
  return {[&env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
          },
          std::move(fixed)};
}

// A market name or a known Samsung code wins, with the model code in brackets. sm-a356e alone
// becomes Galaxy A35 (sm-a356e), and the device name "My phone" loses to the known Galaxy S25
// Ultra. A device name equal to the model ignoring case adds nothing, giving Google Pixel 8.
// Otherwise the manufacturer is joined to the model with its first letter fully upper-cased, so
// ßeta gives SSeta.
TEST(AndroidDisplayName, ChoosesAndCombines) {
  struct Case {
    const char* manufacturer;
    const char* model;
    const char* market;
    const char* device;
    const char* name;
  };
  const Case cases[] = {
      {"samsung", "SM-S921B", "Galaxy S24", "", "Galaxy S24 (SM-S921B)"},
      {"samsung", "SM-S938U1", "", "Galaxy S25 Ultra", "Galaxy S25 Ultra (SM-S938U1)"},
      {"samsung", "SM-S938U1", "", "My phone", "Galaxy S25 Ultra (SM-S938U1)"},
      {"Google", "Pixel 8", "", "pixel 8", "Google Pixel 8"},
      {"", "sm-a356e", "", "", "Galaxy A35 (sm-a356e)"},
      {"samsung", "SM-A12", "", "", "Samsung SM-A12"},
      {"", "XQ-DQ54", "", "", "XQ-DQ54"},
      {"Sony", "XQ-DQ54", "", "Xperia 1 V", "Xperia 1 V (XQ-DQ54)"},
      {"", "", "", "", ""},
      {"samsung", "", "Galaxy S24", "", "Galaxy S24"},
      {"ßeta", "X1", "", "", "SSeta X1"},  // the first character by full upper-casing
      {"ärger", "A1", "", "", "Ärger A1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(display_name(c.manufacturer, c.model, c.market, c.device), c.name);
  }
}

// MemTotal in kB rises to a marketed size: 3809148 kB (about 3.6 GiB) gives 4 and 11400000 kB
// (about 10.9 GiB) gives 12. 41943040 kB is exactly 40 GiB and stays 40, while 42152756 kB (about
// 40.2 GiB) goes to 41. The number is read even without kB or inside brackets. A missing MemTotal
// or no number gives nothing, and a negative one gives 1.
TEST(AndroidSizes, MemoryRoundsUpToMarketedSizes) {
  struct Case {
    const char* meminfo;
    std::optional<double> gb;
  };
  const Case cases[] = {
      {"MemTotal:        3809148 kB\n", 4},  {"MemTotal: 11400000 kB", 12}, {"MemTotal: 900000 kB", 1},
      {"MemTotal: 41943040 kB", 40},         {"MemTotal: 42152756 kB", 41}, {"MemTotal: 1572864 kB", 1.5},
      {"MemTotal: [2097152]", 2},            {"MemFree: 1 kB", std::nullopt}, {"MemTotal: lots", std::nullopt},
      {"MemTotal: -5 kB", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meminfo);
    EXPECT_EQ(ram_gb_from(c.meminfo), c.gb);
  }
}

// Sizes are decimal gigabytes of 1K blocks, rounded to a tenth. 115249236 × 1024 bytes is about
// 118.01e9, so 118.0, and 94806432 × 1024 is about 97.08e9, so 97.1. An unreadable free column
// leaves only the total.
TEST(AndroidSizes, DataPartitionFromSecondLine) {
  auto s = storage_from(
      "Filesystem 1K-blocks Used Available Use% Mounted on\n/dev/block/dm-48 115249236 20311412 94806432 18% /data\n");
  EXPECT_EQ(s.total_gb, 118.0);
  EXPECT_EQ(s.free_gb, 97.1);
  auto odd = storage_from("header\n/dev/x 1000000 1 n/a\n");
  EXPECT_EQ(odd.total_gb, 1.0);
  EXPECT_EQ(odd.free_gb, std::nullopt);
  EXPECT_FALSE(storage_from("header\n/dev/x 1 2\n").total_gb) << "fewer than four columns";
  EXPECT_FALSE(storage_from("/dev/x 1 2 3\n").total_gb) << "no second line";
}

// The first line is skipped whatever it says, and emulator- serials are dropped. Only the exact
// state device counts as ready (ok), and unauthorized is kept. Any other state, even Device, reads
// as offline. A serial with no state is skipped, and a blank separates the state as well as a tab
// does.
TEST(AndroidListing, StatesAndSkippedLines) {
  struct Case {
    const char* name;
    const char* listing;
    std::vector<std::pair<std::string, std::string>> records;  // serial, status
  };
  const Case cases[] = {
      {"empty", "List of devices attached\n\n", {}},
      {"emulator", "List of devices attached\nemulator-5554\tdevice\n", {}},
      {"unauthorized", "List of devices attached\nZY22\tunauthorized\n", {{"ZY22", "unauthorized"}}},
      {"other states",
       "List of devices attached\nA\toffline\nB\trecovery\nC\tsideload\n",
       {{"A", "offline"}, {"B", "offline"}, {"C", "offline"}}},
      {"serial without state", "List of devices attached\nLONELY\n", {}},
      {"two ready", "List\nP1\tdevice\nP2 device extra words\n", {{"P1", "ok"}, {"P2", "ok"}}},
      {"first line skipped whatever it says", "P0\tdevice\nP1\tdevice\n", {{"P1", "ok"}}},
      {"state case", "List\nP1\tDevice\n", {{"P1", "offline"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = devices_from_listing(c.listing, [](const std::string& serial) {
      AndroidDevice d;
      d.serial = serial;
      return d;
    });
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& d : list) got.emplace_back(d.serial, d.status);
    EXPECT_EQ(got, c.records);
  }
}

TEST(AndroidDevices, SerialOnlyAndNoAdbRecordsAsText) {
  // A serial-only record has every other field empty: zero counts, empty texts and lists, and null
  // numbers and battery.
  EXPECT_EQ(text_of(serial_only("ZY22ABCDEF", "unauthorized")),
            R"j({"android":"","battery":null,"google_accounts":0,"ids":{"bt_mac":"","imei":[],"model_number":"",)j"
            R"j("serial":"","wifi_mac":""},"model_code":"","model_name":"","ram_gb":null,"samsung_accounts":0,)j"
            R"j("security_patch":"","serial":"ZY22ABCDEF","serial_masked":null,"status":"unauthorized",)j"
            R"j("storage_free_gb":null,"storage_gb":null,"vr":null})j");

  testing::FakePrograms empty_path;
  // With no variables and no fixed places, no adb is found. The reply is then one record with
  // status no_adb and an empty serial, not an empty list.
  auto list = read_android_devices({[](const char*) { return std::optional<std::string>(); }, {}});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].status, "no_adb");
  EXPECT_EQ(list[0].serial, "");
  EXPECT_EQ(list[0].battery, std::nullopt);
}

TEST(AndroidDevices, ReadsEveryReadyDeviceThroughAdb) {
  FakeAdb adb;
  // Room for a fresh python3 per query on a loaded machine.
  auto list = read_android_devices(adb.search(),
                                   {.list_secs = 30, .shell_secs = 30, .device_secs = 600, .listing_secs = 1800});
  ASSERT_EQ(list.size(), 3u) << "the emulator is skipped";

  // The record's serial is adb's, while ids.serial is the ro.serialno value. serial_masked keeps
  // the first four and last three characters of R58W12ABCDE and puts four bullets between them.
  EXPECT_EQ(text_of(list[0]),
            R"j({"android":"Android 14 (API 34)","battery":{"charging":true,"cycles":250,"design_mah":5000,)j"
            R"j("health_est":false,"health_pct":92.0,"level_pct":80.0,"status":"good","temp_c":28.5},)j"
            R"j("google_accounts":2,"ids":{"bt_mac":"5C:CB:99:0A:1B:2C","imei":["353456789012348",)j"
            R"j("353456789012355"],"model_number":"SM-S921B","serial":"R58W12ABCDE","wifi_mac":"A4:CF:99:12:3B:7E"},)j"
            R"j("model_code":"SM-S921B","model_name":"Galaxy S24 (SM-S921B)","ram_gb":8.0,"samsung_accounts":1,)j"
            R"j("security_patch":"2024-05-01","serial":"R5CX1234ABC","serial_masked":"R58W••••CDE","status":"ok",)j"
            R"j("storage_free_gb":97.1,"storage_gb":118.0,"vr":null})j");
  EXPECT_EQ(list[1].serial, "ZY22ABCDEF");
  EXPECT_EQ(list[1].status, "unauthorized");

  const auto& quest = list[2];
  EXPECT_EQ(quest.model_name, "Meta Quest 3");
  EXPECT_EQ(quest.model_code, "Quest 3");
  EXPECT_EQ(quest.android, "Horizon OS v77 \xC2\xB7 Android 12");
  EXPECT_EQ(json::reply_text(Json(SortedJson(*quest.vr))),
            R"j({"controllers":[{"battery_pct":85.0,"connected":true,"firmware":"1.9.0","serial":"1WMHLC2E5678",)j"
            R"j("side":"left"},{"battery_pct":70.0,"connected":false,"firmware":"1.9.0","serial":"1WMHRC2E1234",)j"
            R"j("side":"right"}],"horizon":"v77"})j");
  ASSERT_TRUE(quest.battery);
  // temp_c is a float, and dump() writes its value widened to double.
  EXPECT_EQ(Json(SortedJson(*quest.battery))["temp_c"].dump(), "30.100000381469727");
  EXPECT_TRUE(quest.ids.imei.empty());
  EXPECT_EQ(quest.ids.bt_mac, "") << "the property reads null";

  auto calls = adb.calls();
  // One devices call, 18 queries for the phone and 21 for the Quest; the unauthorized device gets
  // none.
  ASSERT_EQ(calls.size(), 1u + 18 + 21);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"devices"}));
  const std::vector<std::string> phone = {
      "getprop ro.product.manufacturer",
      "getprop ro.product.model",
      "getprop ro.product.marketname",
      "settings get global device_name",
      "getprop ro.build.version.release",
      "getprop ro.build.version.sdk",
      "getprop ro.build.version.security_patch",
      "getprop ro.serialno",
      "service call iphonesubinfo 4 i32 0 s16 com.android.shell",
      "service call iphonesubinfo 4 i32 1 s16 com.android.shell",
      "dumpsys wifi | grep -i -m5 factory",
      "settings get secure bluetooth_address",
      "getprop ro.boot.hardware.sku",
      "cat /proc/meminfo",
      "df -k /data",
      "dumpsys battery",
      "dumpsys batterystats | grep -m1 'Capacity:'",
      "dumpsys account | grep -E 'Account \\{name='",
  };
  // Each query runs as adb -s serial shell command, in this order.
  for (std::size_t i = 0; i < phone.size(); ++i)
    EXPECT_EQ(calls[1 + i], (std::vector<std::string>{"-s", "R5CX1234ABC", "shell", phone[i]}));
  // Index 3 of a call is the shell command, so this reads the Quest's i-th query. Its query 10 is
  // the fallback that comes when neither SIM slot gave a number.
  auto quest_call = [&](std::size_t i) { return calls[1 + phone.size() + i].at(3); };
  EXPECT_EQ(quest_call(10), "service call iphonesubinfo 1 s16 com.android.shell") << "no slot gave a number";
  EXPECT_EQ(quest_call(14), "dumpsys package com.oculus.systemux | grep -m1 versionName");
  EXPECT_EQ(quest_call(15), "dumpsys OVRRemoteService | grep 'Paired device:'");
  EXPECT_EQ(quest_call(16), "cat /proc/meminfo");
}

// A hung listing yields an empty list. A single hung query reads as empty text while the rest of
// the device is still read, and the model name then drops its brackets.
TEST(AndroidDevices, HungAdbIsCutOff) {
  FakeAdb listing_hangs("phones/fixtures/adb", "devices");
  EXPECT_TRUE(read_android_devices(listing_hangs.search(), {1, 1}).empty());

  // Each good query is a fresh python3: it gets room even on a loaded machine.
  FakeAdb query_hangs("phones/fixtures/adb-one", "getprop ro.product.model");
  auto list = read_android_devices(query_hangs.search(),
                                   {.list_secs = 30, .shell_secs = 5, .device_secs = 600, .listing_secs = 1800});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].status, "ok");
  EXPECT_EQ(list[0].model_code, "") << "the hung query reads as nothing";
  EXPECT_EQ(list[0].model_name, "Galaxy S24") << "no empty brackets for the model not read";
  EXPECT_EQ(list[0].android, "Android 14 (API 34)") << "the reading goes on after it";
  EXPECT_EQ(list[0].ids.serial, "R58W12ABCDE");
}

TEST(AndroidDevices, PhoneWhoseEveryQueryHangsIsCutOffAsAWhole) {
  FakeAdb adb("phones/fixtures/adb-one", "*");
  // device_secs of 3 bounds the whole device. With every query hanging, no more than four start,
  // yet the record still comes back ok with empty fields.
  auto list = read_android_devices(adb.search(), {.list_secs = 30, .shell_secs = 1, .device_secs = 3});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].status, "ok") << "the record carries what was read: nothing";
  EXPECT_EQ(list[0].model_name, "");
  std::size_t shell_calls = adb.calls().size() - 1;
  // Each hung query lasts its whole second, so three seconds allow four at most.
  EXPECT_LE(shell_calls, 4u) << "one limit for the whole device, not one per query";
  EXPECT_GE(shell_calls, 1u);
}

TEST(AndroidDevices, PhonesNotReadWithinTheListingsTimeAreErrors) {
  // The first phone never answers, within limits far beyond the listing's.
  FakeAdb adb("phones/fixtures/adb-listing", "-s HUNG");
  // listing_secs of 2 bounds the whole listing. The hung first phone is cut off with status error
  // and only its serial. The unauthorized phone keeps its state, since it needs no reading. The
  // ready phone after it is never queried and carries kReadingTimedOut.
  auto list = read_android_devices(adb.search(),
                                   {.list_secs = 30, .shell_secs = 600, .device_secs = 600, .listing_secs = 2});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].status, "unauthorized") << "a phone that needs no reading keeps its state";
  EXPECT_EQ(list[2].serial, "R5CX1234ABC");
  EXPECT_EQ(list[2].detail, kReadingTimedOut);
  EXPECT_EQ(text_of(list[0]),
            R"j({"android":"","battery":null,"google_accounts":0,"ids":{"bt_mac":"",)j"
            R"j("imei":[],"model_number":"","serial":"","wifi_mac":""},"model_code":"","model_name":"","ram_gb":null,)j"
            R"j("samsung_accounts":0,"security_patch":"","serial":"HUNG","serial_masked":null,)j"
            R"j("status":"error","storage_free_gb":null,"storage_gb":null,"vr":null})j");
  for (const auto& call : adb.calls()) EXPECT_NE(call.at(0) == "-s" ? call.at(1) : "", "R5CX1234ABC")
      << "no reading starts once the listing's time is spent";
}

TEST(AndroidDevices, QueryTimeComesOutOfTheDevicesTime) {
  using std::chrono::milliseconds;
  struct Case {
    milliseconds left;
    std::uint64_t shell_secs;
    std::optional<std::uint64_t> secs;
  };
  // Query time is the device's time left, rounded up to whole seconds and capped at shell_secs:
  // 2500 ms gives 3, 1 ms gives 1, and 30 s gives the cap of 10. Zero or negative time left means
  // no query, and a shell_secs of 0 stays 0.
  const Case cases[] = {
      {milliseconds(30000), 10, 10}, {milliseconds(2500), 10, 3}, {milliseconds(1000), 10, 1},
      {milliseconds(1), 10, 1},      {milliseconds(0), 10, std::nullopt}, {milliseconds(-5), 10, std::nullopt},
      {milliseconds(4000), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left.count());
    EXPECT_EQ(query_secs(c.left, c.shell_secs), c.secs);
  }
}

TEST(AndroidDevices, FloodingPhoneGivesShortTexts) {
  const std::string flood(200000, 'x');
  std::string controllers;
  for (int i = 0; i < 100; ++i)
    controllers += "Paired device: Type: Left, Serial Number: " + std::to_string(i) + flood.substr(0, 3000) +
                   ", Firmware: " + flood.substr(0, 3000) + "\n";
  // Only the manufacturer, the Horizon version and the controller lines get answers of their own.
  // Every other command floods 200000 bytes.
  auto shell = [&](const std::string& command) -> std::string {
    if (command == "getprop ro.product.manufacturer") return "Oculus";
    if (command.find("versionName") != std::string::npos) return "versionName=" + std::string(200000, '7');
    if (command.find("Paired device") != std::string::npos) return controllers;
    return flood;
  };
  auto d = read_android_device(shell, "SERIAL");
  // Each single device text is cut to exactly kDeviceTextBytes, however long the answer.
  for (const std::string* field : {&d.model_code, &d.security_patch, &d.ids.serial, &d.ids.model_number})
    EXPECT_EQ(field->size(), kDeviceTextBytes);
  // A text made of two device texts and a few words of our own.
  for (const std::string* field : {&d.model_name, &d.android}) EXPECT_LE(field->size(), 2 * kDeviceTextBytes + 32);
  ASSERT_TRUE(d.vr);
  EXPECT_LE(d.vr->horizon.size(), kDeviceTextBytes);
  // The 100 flooded controller lines are capped at kMaxControllers, and each kept controller's
  // texts are cut like any device text.
  EXPECT_LE(d.vr->controllers.size(), kMaxControllers);
  for (const auto& c : d.vr->controllers) {
    EXPECT_LE(c.serial.size(), kDeviceTextBytes);
    EXPECT_LE(c.firmware.size(), kDeviceTextBytes);
  }
  EXPECT_LT(text_of(d).size(), 64u * 1024) << "one phone's record stays small";
}

TEST(AndroidListing, ManyDevicesAreCutToTheDeviceCount) {
  std::string listing = "List of devices attached\n";
  for (int i = 0; i < 1000; ++i) listing += "ZY" + std::to_string(i) + "\tunauthorized\n";
  listing += std::string(5000, 'S') + "\tunauthorized\n";
  auto read = [](const std::string& serial) { return serial_only(serial, "ok"); };
  // The 1001 listed devices are cut to the first kMaxDevices in listing order, so the last kept
  // serial is ZY followed by kMaxDevices − 1.
  auto list = devices_from_listing(listing, read);
  ASSERT_EQ(list.size(), kMaxDevices);
  EXPECT_EQ(list.back().serial, "ZY" + std::to_string(kMaxDevices - 1));

  auto one = devices_from_listing("List\n" + std::string(5000, 'S') + "\toffline\n", read);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].serial.size(), kDeviceTextBytes) << "a serial is a device text too";
}

TEST(FindAdb, CandidatesInOrder) {
  std::map<std::string, std::string> env = {{"ANDROID_HOME", "/sdk/"},     {"ANDROID_SDK_ROOT", ""},
                                            {"HOME", "/home/anna"},        {"LOCALAPPDATA", "relative/data"}};
  auto search = search_in(env, {"/opt/homebrew/bin/adb", "/usr/local/bin/adb"});
  search.style = platform::PathStyle::posix;
  // Candidates come in this order: ANDROID_HOME's platform-tools, then ANDROID_SDK_ROOT's, then
  // HOME's Library/Android/sdk, then the fixed places, then LOCALAPPDATA's Android/Sdk with
  // adb.exe. A trailing slash is not doubled.
  EXPECT_EQ(adb_candidates(search),
            (std::vector<std::string>{"/sdk/platform-tools/adb", "/home/anna/Library/Android/sdk/platform-tools/adb",
                                      "/opt/homebrew/bin/adb", "/usr/local/bin/adb"}))
      << "an empty or relative variable gives no candidate";
  env = {{"LOCALAPPDATA", "/c/Users/anna/AppData/Local"}};
  EXPECT_EQ(adb_candidates(search).back(), "/c/Users/anna/AppData/Local/Android/Sdk/platform-tools/adb.exe");
}

TEST(FindAdb, WindowsPathsCountWhenAbsolute) {
  std::map<std::string, std::string> env = {{"ANDROID_HOME", "D:\\sdk"},
                                            {"ANDROID_SDK_ROOT", "\\\\build\\tools\\android\\"},
                                            {"HOME", "\\Users\\anna"},
                                            {"LOCALAPPDATA", "C:\\Users\\anna\\AppData\\Local"}};
  auto search = search_in(env, {});
  search.style = platform::PathStyle::windows;
  // In Windows style, a drive with its root (D:\sdk) or a UNC share counts as absolute.
  // \Users\anna has no drive and D:sdk has no root, so both are skipped. The variable's own
  // separators are kept and the tail is joined with forward slashes.
  EXPECT_EQ(adb_candidates(search),
            (std::vector<std::string>{"D:\\sdk\\platform-tools/adb.exe", "\\\\build\\tools\\android\\platform-tools/adb.exe",
                                      "C:\\Users\\anna\\AppData\\Local\\Android/Sdk/platform-tools/adb.exe"}))
      << "a folder of the current drive is no absolute path";
  env = {{"ANDROID_HOME", "D:sdk"}, {"LOCALAPPDATA", "relative"}};
  EXPECT_TRUE(adb_candidates(search).empty());

  env = {{"ANDROID_HOME", "D:\\sdk"}, {"HOME", "/home/anna"}};
  // In POSIX style D:\sdk is a relative name, so only HOME's candidate remains.
  search.style = platform::PathStyle::posix;
  EXPECT_EQ(adb_candidates(search), (std::vector<std::string>{"/home/anna/Library/Android/sdk/platform-tools/adb"}))
      << "here a drive letter is a relative name";
}

#ifndef _WIN32  // Linux's candidates: WindowsPathsCountWhenAbsolute tests Windows'
TEST(FindAdb, FirstEntryThenTheCommandPath) {
  testing::TempTree tree;
  tree.write("b/platform-tools/adb", "");
  std::filesystem::create_directories(tree / "a/platform-tools/adb");
  std::map<std::string, std::string> env = {{"ANDROID_HOME", (tree / "a").string()},
                                            {"ANDROID_SDK_ROOT", (tree / "b").string()}};
  auto search = search_in(env, {});
  // The first candidate that is a file wins: a's adb is a folder, so b's is chosen.
  EXPECT_EQ(find_adb(search), (tree / "b/platform-tools/adb").string()) << "a folder is not adb";

  env = {{"ANDROID_HOME", (tree / "missing").string()}};
  testing::FakePrograms path;
  // With no candidate left, the bare name adb is used only when adb version succeeds on the
  // command path.
  EXPECT_EQ(find_adb(search), std::nullopt) << "no adb on the command path";
  path.respond("adb", "version", "", 1);
  EXPECT_EQ(find_adb(search), std::nullopt) << "adb version fails";
  testing::FakePrograms working;
  working.respond("adb", "version", "Android Debug Bridge\n");
  EXPECT_EQ(find_adb(search), "adb");
}
#endif

TEST(AndroidDevices, CommandFindsAdbThroughAndroidHome) {
  FakeAdb adb("phones/fixtures/adb-one");
  testing::ScopedEnv home("ANDROID_HOME", adb.android_home().c_str());
  // android_devices finds adb through ANDROID_HOME in the process environment and replies with a
  // JSON array of records.
  auto reply = android_devices();
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply[0]["model_name"], "Galaxy S24 (SM-S921B)");
  // The first "ids" in the text must be the one followed by bt_mac, so bt_mac is the first key of
  // ids.
  EXPECT_EQ(json::reply_text(reply).find("\"ids\":{\"bt_mac\""), json::reply_text(reply).find("\"ids\""))
      << "keys in byte order";
}

}  // namespace
}  // namespace tarnel::phones
