/*
 * Checks read_ios_devices against a scripted fake usbmuxd. It covers the record given when no
 * daemon answers, which listed devices get read, how each field is derived, and how TLS, missing
 * pairing, slow or silent devices, oversized texts and huge integers are handled. Timeouts are
 * passed as daemon, request and device limits. After a reading, expect_no_pairing walks the fake's
 * request log to show that nothing paired or stored a pairing.
 */
#include "phones/ios.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "phones/device_bounds.h"
#include "phones/fake_usbmuxd.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::phones {
namespace {

using Config = nlohmann::json;
using testing::FakeUsbmuxd;
using std::chrono::milliseconds;

// Sorted keys let whole records be compared as fixed JSON text.
std::string text_of(const IosDevice& d) { return json::reply_text(Json(SortedJson(d))); }

Config fixture_devices() { return Config::parse(testing::read_fixture("phones/fixtures/usbmuxd-devices.json")); }

// Nothing that pairs, validates a pairing or stores a pairing record.
void expect_no_pairing(const FakeUsbmuxd& fake) {
  // Mux requests must never save a pairing record. Lockdown requests must carry kClientLabel and
  // never ask to pair, validate or unpair.
  for (const auto& r : fake.requests()) {
    SCOPED_TRACE(r.dump());
    const auto& req = r["request"];
    if (r["channel"] == "mux") {
      EXPECT_NE(req.value("MessageType", ""), "SavePairRecord");
    } else if (r["channel"] == "lockdown") {
      EXPECT_EQ(req.value("Label", ""), kClientLabel);
      for (const char* pairing : {"Pair", "ValidatePair", "Unpair"}) EXPECT_NE(req.value("Request", ""), pairing);
    }
  }
}

TEST(IosDevices, NoDaemonGivesTheNoUsbmuxdRecord) {
  testing::TempTree tree;
  // Windows ignores the Unix form and looks at Apple's own port, where Wine has nothing.
  for (std::string where : {"UNIX:" + (tree / "none").string(), std::string("127.0.0.1:1")}) {
    SCOPED_TRACE(where);
    testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", where.c_str());
    auto list = read_ios_devices();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(text_of(list[0]),
              R"j({"battery":null,"detail":"","ids":{"bt_mac":"","imei":[],"model_number":"","serial":"",)j"
              R"j("wifi_mac":""},"ios":"","model_name":"","name":"","product_type":"","serial_masked":null,)j"
              R"j("status":"no_usbmuxd","storage_free_gb":null,"storage_gb":null,"udid":""})j");
  }
}

TEST(IosDevices, DaemonWithoutDevicesGivesNone) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": []})"));
  ASSERT_TRUE(fake.started());
  EXPECT_TRUE(read_ios_devices().empty());
}

TEST(IosDevices, ReadsEachUsbDeviceOnceWithoutPairing) {
  FakeUsbmuxd fake(fixture_devices());
  ASSERT_TRUE(fake.started());
  auto list = read_ios_devices();

  std::vector<std::string> udids;
  for (const auto& d : list) udids.push_back(d.udid);
  // The fixture also lists a network device and a repeated UDID, and both are left out. The others
  // keep their listed order.
  EXPECT_EQ(udids, (std::vector<std::string>{"00008120-001A2B3C4D5E6F70", "NEVER-TRUSTED", "SESSION-REFUSED",
                                             "NO-LOCKDOWN", "IPAD", "UNKNOWN-IPAD", "ODD-TYPES",
                                             "BATTERY-DATA-ZERO", "ABOVE-DESIGN", "NOMINAL"}))
      << "the network device is skipped and the second listing of a UDID too";
  ASSERT_EQ(list.size(), 10u);

  // Health is 2800 of 3279 design mAh, about 85.39 %, rounded to 85.4 and held in a float, which
  // is why the text shows 85.4000015258789. serial_masked keeps the first four and last three
  // characters with bullets between.
  EXPECT_EQ(text_of(list[0]),
            R"j({"battery":{"charging":true,"cycles":412,"design_mah":3279,"full_mah":2800,)j"
            R"j("health_pct":85.4000015258789,"level_pct":81.0,"temp_c":29.899999618530273},"detail":"",)j"
            R"j("ids":{"bt_mac":"A4:CF:99:12:3B:7F","imei":["356789012345674","356789012345682"],)j"
            R"j("model_number":"MTUV3VN/A","serial":"F2LXK0ABCD12","wifi_mac":"A4:CF:99:12:3B:7E"},)j"
            R"j("ios":"iOS 17.5.1","model_name":"iPhone 14 Pro","name":"Anna's iPhone","product_type":"iPhone15,2",)j"
            R"j("serial_masked":"F2LX••••D12","status":"ok","storage_free_gb":64.0,"storage_gb":255.9,)j"
            R"j("udid":"00008120-001A2B3C4D5E6F70"})j");

  struct Expect {
    std::size_t index;
    Config fields;
  };
  // Locked devices get no name, model, battery or storage. The iPad gets "iPadOS" before its
  // version and no masked serial. Index 7 keeps zero cycles but has no health without a design
  // capacity. Index 8's 3100 of 3000 mAh is capped at 100 %, and index 9's 2900 of 3000 gives
  // 96.7, held as a float.
  const Expect expects[] = {
      {1, {{"status", "locked"}, {"name", ""}, {"model_name", ""}, {"battery", nullptr}, {"storage_gb", nullptr}}},
      {2, {{"status", "locked"}, {"name", ""}}},
      {4,
       {{"status", "ok"},
        {"ios", "iPadOS 17.5.1"},
        {"model_name", "iPad (10th generation)"},
        {"serial_masked", nullptr},
        {"storage_gb", nullptr},
        {"storage_free_gb", 1.0},
        {"battery", nullptr}}},
      {5,
       {{"status", "ok"},
        {"ios", ""},
        {"model_name", "iPad (iPad99,9)"},
        {"name", "Bad \xEF\xBF\xBD name"},
        {"battery", nullptr}}},
      {6,
       {{"status", "ok"},
        {"name", ""},
        {"product_type", ""},
        {"model_name", "iPhone"},
        {"storage_gb", nullptr},
        {"battery",
         {{"charging", false},
          {"cycles", nullptr},
          {"design_mah", nullptr},
          {"full_mah", nullptr},
          {"health_pct", nullptr},
          {"level_pct", nullptr},
          {"temp_c", nullptr}}}}},
      {7,
       {{"battery",
         {{"charging", false},
          {"cycles", 0},
          {"design_mah", nullptr},
          {"full_mah", 2800},
          {"health_pct", nullptr},
          {"level_pct", nullptr},
          {"temp_c", 30.5}}}}},
      {8, {{"battery", {{"design_mah", 3000}, {"full_mah", 3100}, {"health_pct", 100.0}, {"level_pct", nullptr}}}}},
      {9, {{"battery", {{"design_mah", 3000}, {"full_mah", 2900}, {"health_pct", 96.69999694824219}}}}},
  };
  for (const auto& e : expects) {
    SCOPED_TRACE(list[e.index].udid);
    auto record = Config::parse(text_of(list[e.index]));
    for (const auto& [key, value] : e.fields.items()) {
      // An object value is compared key by key, so a case can check part of the battery object.
      // Any other value must match whole.
      if (value.is_object() && record[key].is_object()) {
        for (const auto& [inner, v] : value.items()) EXPECT_EQ(record[key][inner], v) << key << "." << inner;
      } else {
        EXPECT_EQ(record[key], value) << key;
      }
    }
  }
  EXPECT_EQ(list[4].ids.imei, (std::vector<std::string>{"356789012345690"})) << "only the second IMEI";
  // A device whose lockdown cannot be reached stays in the list as "error", with text in detail,
  // instead of being dropped.
  EXPECT_EQ(list[3].status, "error");
  EXPECT_FALSE(list[3].detail.empty()) << "the library's description of the failure";

  expect_no_pairing(fake);
}

// Two TLS devices, on the device's session and on its diagnostics relay.
Config tls_device(const char* lowest, Config extra = Config::object()) {
  // The device speaks TLS on its session and on its diagnostics relay, accepting nothing below the
  // given version. update replaces whole top-level keys, so the "Old" case's values lose
  // ProductType.
  Config d = {{"udid", "TLS"}, {"id", 1}, {"tls", lowest}, {"diagnostics_tls", true},
              {"values", {{"DeviceName", "Sealed"}, {"ProductType", "iPhone15,2"}, {"ProductVersion", "17.5.1"}}},
              {"battery", {{"CurrentCapacity", 64}}}};
  d.update(extra);
  return d;
}

TEST(IosDevices, ReadsThroughTlsAsHighAsTheDeviceAllowsWithoutPairing) {
  struct Case {
    const char* what;
    Config device;
    const char* status;
    const char* name;
    std::vector<std::string> tls;  // the channels TLS went up on, in order
  };
  const Case cases[] = {
      {"a device that accepts TLS 1.2 and newer only", tls_device("1.2"), "ok", "Sealed", {"session", "diagnostics"}},
      {"old certificates: a 1024-bit device key, SHA-1", tls_device("1.2", {{"certs", "old"}}), "ok", "Sealed",
       {"session", "diagnostics"}},
      {"an old system that speaks TLS 1.0",
       tls_device("1.0", {{"values", {{"DeviceName", "Old"}, {"ProductVersion", "9.3.5"}}}}), "ok", "Old",
       {"session", "diagnostics"}},
      {"no pairing record", tls_device("1.2", {{"paired", false}}), "locked", "", {}},
      {"a pairing record the device no longer knows", tls_device("1.2", {{"session", "refuse"}}), "locked", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUsbmuxd fake(Config{{"devices", {c.device}}});
    ASSERT_TRUE(fake.started());
    auto list = read_ios_devices();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].status, c.status) << list[0].detail;
    EXPECT_EQ(list[0].name, c.name);
    // The battery is only present when the reading ended "ok".
    EXPECT_EQ(list[0].battery.has_value(), c.status == std::string("ok"));

    std::vector<std::string> tls;
    for (const auto& r : fake.requests()) {
      if (r["channel"] != "tls") continue;
      tls.push_back(r["request"].value("on", ""));
      auto version = r["request"].value("version", "");
      // A device that accepts only 1.2 and newer must see every handshake at 1.2 or 1.3.
      if (c.device["tls"] == "1.2") {
        EXPECT_TRUE(version == "TLSv1.2" || version == "TLSv1.3") << version;
      }
    }
    // TLS must go up on the session first and then on diagnostics. Locked devices never start TLS
    // at all.
    EXPECT_EQ(tls, c.tls);
    expect_no_pairing(fake);
  }
}

TEST(IosDevices, APhoneWithoutAPairingRecordIsNeverAskedAnything) {
  FakeUsbmuxd fake(Config{{"devices", {tls_device("1.2", {{"paired", false}})}}});
  ASSERT_TRUE(fake.started());
  EXPECT_EQ(read_ios_devices().at(0).status, "locked");
  // Not even one lockdown request goes to an unpaired phone.
  for (const auto& r : fake.requests())
    EXPECT_NE(r["channel"], "lockdown") << "no request that could show the trust dialog: " << r.dump();
}

TEST(IosDevices, DaemonThatStopsAnsweringIsCutOff) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [{"udid": "A", "id": 1}], "hang": ["ListDevices", "Listen"]})"));
  ASSERT_TRUE(fake.started());
  // Both the daemon and request limits are 300 ms. The fake hangs both list requests, so the call
  // returns an empty list instead of blocking.
  EXPECT_TRUE(read_ios_devices({milliseconds(300), milliseconds(300)}).empty())
      << "the daemon is there, its list cannot be had";
}

TEST(IosDevices, ListRefusedIsAFailureNotACrash) {
  // The library then answers a positive count without a list.
  FakeUsbmuxd fake(Config::parse(R"({"devices": [{"udid": "A", "id": 1}], "fail": ["ListDevices", "Listen"]})"));
  ASSERT_TRUE(fake.started());
  EXPECT_TRUE(read_ios_devices().empty());
  bool listened = false;
  // The request log must show a Listen request, proving the older list request was tried.
  for (const auto& r : fake.requests()) listened |= r["request"].value("MessageType", "") == "Listen";
  EXPECT_TRUE(listened) << "the library fell back to its older list request";
}

TEST(IosDevices, PhoneThatStopsAnsweringDoesNotHoldTheOthers) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [
      {"udid": "STUCK", "id": 1, "hang": ["GetValue"], "values": {"DeviceName": "Stuck"}},
      {"udid": "FINE", "id": 2, "values": {"DeviceName": "Fine"}}]})"));
  ASSERT_TRUE(fake.started());
  // STUCK's GetValue never answers, so the 500 ms request limit ends it with "Reading timed out".
  // The next device is still read in full.
  auto list = read_ios_devices({milliseconds(2000), milliseconds(500)});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].status, "error") << "it stopped before its session, at its version";
  EXPECT_EQ(list[0].detail, "Reading timed out");
  EXPECT_EQ(list[0].name, "");
  EXPECT_EQ(list[0].battery, std::nullopt);
  EXPECT_EQ(list[1].name, "Fine");
}

TEST(IosDevices, PhoneThatAnswersSlowlyIsCutOffAsAWhole) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [
      {"udid": "SLOW", "id": 1, "slow": 0.25, "values": {"DeviceName": "Slow", "ProductType": "iPhone15,2"},
       "battery": {"CurrentCapacity": 80}}]})"));
  ASSERT_TRUE(fake.started());
  // Every answer comes well inside its own limit; the device's whole time
  // allows a few of them, not the dozen and more a full reading asks.
  auto list = read_ios_devices({milliseconds(2000), milliseconds(2000), milliseconds(2000)});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].status, "ok") << "the record carries what was read";
  EXPECT_EQ(list[0].name, "Slow");
  EXPECT_EQ(list[0].battery, std::nullopt);
  // Once the device's time is gone the battery service is never started, which is why the record
  // has no battery.
  for (const auto& r : fake.requests())
    EXPECT_NE(r["request"].value("Request", ""), "StartService") << "the battery is never asked for";
}

TEST(IosDevices, TrustedPhoneThatAnswersSlowlyIsNeverLocked) {
  // Every answer takes 0.5 s: well inside one request's limit, while the
  // session's handshake asks three of them.
  const Config slow = Config::parse(R"({"udid": "SLOW", "id": 1, "slow": 0.5, "tls": "1.2",
      "values": {"DeviceName": "Slow", "ProductType": "iPhone15,2", "ProductVersion": "17.5.1"}})");
  const milliseconds daemon(5000), request(1200);
  struct Case {
    const char* what;
    milliseconds per_device;
    const char* status;
    const char* detail;
    const char* name;
  };
  const Case cases[] = {
      {"time enough for the whole reading", milliseconds(60000), "ok", "", "Slow"},
      {"the device's time runs out in the handshake", milliseconds(1500), "error", "Reading timed out", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUsbmuxd fake(Config{{"devices", {slow}}});
    ASSERT_TRUE(fake.started());
    // At 0.5 s per answer the three handshake answers need 1.5 s. A 1500 ms device limit runs out
    // inside the handshake, which must end as "error" with "Reading timed out", not as "locked". A
    // 60 s limit reads everything.
    auto list = read_ios_devices({daemon, request, c.per_device});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].status, c.status);
    EXPECT_EQ(list[0].detail, c.detail);
    EXPECT_EQ(list[0].name, c.name);
    expect_no_pairing(fake);
  }
}

TEST(IosDevices, FloodingPhoneGivesShortTexts) {
  std::string flood(200000, 'x');
  // Each value is 200000 bytes, and each text field read from it is cut to kDeviceTextBytes.
  Config values = {{"DeviceName", flood}, {"ProductType", flood}, {"SerialNumber", flood},
                   {"InternationalMobileEquipmentIdentity", flood}, {"WiFiAddress", flood},
                   {"ModelNumber", flood}, {"RegionInfo", flood}};
  FakeUsbmuxd fake(Config{{"devices", {{{"udid", "FLOOD"}, {"id", 1}, {"values", values}}}}});
  ASSERT_TRUE(fake.started());
  auto list = read_ios_devices();
  ASSERT_EQ(list.size(), 1u);
  const auto& d = list[0];
  EXPECT_EQ(d.status, "ok");
  EXPECT_EQ(d.name, flood.substr(0, kDeviceTextBytes));
  for (const std::string* field : {&d.product_type, &d.ids.serial, &d.ids.imei.at(0), &d.ids.wifi_mac})
    EXPECT_EQ(field->size(), kDeviceTextBytes);
  EXPECT_EQ(d.ids.model_number.size(), 2 * kDeviceTextBytes) << "model number and region, each cut";
  // However large the device's answers, the whole record stays under 16 KiB.
  EXPECT_LT(text_of(d).size(), 16u * 1024);
}

TEST(IosDevices, IntegersFromTwoToTheSixtyThreeDoNotFitSigned) {
  // Written as the unsigned numbers they are; -550 hundredths is a cold battery.
  FakeUsbmuxd fake(Config::parse(R"({"devices": [
      {"udid": "HUGE", "id": 1, "disk_usage": {"TotalDiskCapacity": 9223372036854775808,
                                               "AmountDataAvailable": 18446744073709551615},
       "battery": {"Temperature": 9223372036854775809}},
      {"udid": "EDGE", "id": 2, "disk_usage": {"TotalDiskCapacity": 9223372036854775807,
                                               "AmountDataAvailable": -1000000000},
       "battery": {"Temperature": -550}}]})"));
  ASSERT_TRUE(fake.started());
  // Values of 2^63 and above give null. Capacities are divided by 10^9 and kept to one decimal:
  // 2^63 - 1 bytes shows as 9223372036.9 and -1000000000 as -1.0. A temperature of -550 hundredths
  // reads as -5.5 °C.
  auto list = read_ios_devices();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].storage_gb, std::nullopt);
  EXPECT_EQ(list[0].storage_free_gb, std::nullopt);
  ASSERT_TRUE(list[0].battery);
  EXPECT_EQ(list[0].battery->temp_c, std::nullopt);
  EXPECT_EQ(list[1].storage_gb, 9223372036.9);
  EXPECT_EQ(list[1].storage_free_gb, -1.0);
  ASSERT_TRUE(list[1].battery);
  EXPECT_EQ(list[1].battery->temp_c, -5.5f);
}

TEST(IosDevices, ManyDevicesAreCutToTheDeviceCount) {
  // Two entries share UDID "A" and one is a network device. The repeat and the network entry are
  // dropped before the count is capped.
  std::vector<MuxEntry> mux = {{"NET", false, 1}, {"A", true, 2}, {"A", true, 3}};
  for (int i = 0; i < 100; ++i) mux.push_back({"U" + std::to_string(i), true, std::uint32_t(10 + i)});
  auto udids = udids_to_read(mux);
  ASSERT_EQ(udids.size(), kMaxDevices);
  EXPECT_EQ(udids[0], "A");
  EXPECT_EQ(udids[1], "U0") << "each UDID once, network devices skipped";
}

TEST(IosDevices, CommandAnswersTheListInByteOrder) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [{"udid": "U1", "id": 1, "values": {"ProductType": "iPhone17,1"}}]})"));
  ASSERT_TRUE(fake.started());
  auto reply = ios_devices();
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply[0]["model_name"], "iPhone 16 Pro");
  // Keys come out in byte order, so "battery" is the first key of a record.
  EXPECT_EQ(reply[0].begin().key(), "battery");
}

}  // namespace
}  // namespace tarnel::phones
