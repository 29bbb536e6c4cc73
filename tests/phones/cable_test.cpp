/*
 * Checks the quick cable scan. peek_cable lists USB-attached Apple devices from a fake usbmuxd
 * first, then Android devices from a fake adb listing, without reading anything from the devices.
 * It also checks the adb listing parser, the caps on device count and text length, and the command
 * entry points that use the real environment.
 */
#include "phones/cable.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "phones/apple_list.h"
#include "phones/device_bounds.h"
#include "phones/fake_adb.h"
#include "phones/fake_usbmuxd.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::phones {
namespace {

using Config = nlohmann::json;
using std::chrono::milliseconds;

// Sorted keys make the expected JSON text independent of the order in which fields are filled.
std::string text_of(const std::vector<CableDevice>& list) {
  Json j = Json::array();
  for (const auto& d : list) j.push_back(Json(SortedJson(d)));
  return json::reply_text(j);
}

// The second device is a network connection and must not appear in the scan.
const char* kPhones = R"({"devices": [{"udid": "00008110-000A1B2C3D4E5F60", "id": 1},
                                       {"udid": "NETWORK-ONLY", "id": 2, "conn": "Network"}]})";

TEST(CablePeek, AppleDevicesFirstThenAdbDevices) {
  testing::FakeUsbmuxd mux(Config::parse(kPhones));
  ASSERT_TRUE(mux.started());
  testing::FakeAdb adb;
  // Apple entries carry only the UDID and a generic name. Android names come from the model word
  // with underscores turned into blanks, and the headset model gets kind "vr".
  EXPECT_EQ(text_of(peek_cable(milliseconds(5000), adb.search(), {})),
            R"j([{"id":"ios:00008110-000A1B2C3D4E5F60","kind":"ios","name":"iPhone / iPad"},)j"
            R"j({"id":"and:R5CX1234ABC","kind":"android","name":"SM S938B"},)j"
            R"j({"id":"and:ZY22ABCDEF","kind":"android","name":"Android"},)j"
            R"j({"id":"and:1WMHH8ABCD1234","kind":"vr","name":"Meta Quest 3S"}])j");
  // A single "devices -l" call is all the scan asks of adb.
  EXPECT_EQ(adb.calls(), (std::vector<std::vector<std::string>>{{"devices", "-l"}}));
  for (const auto& r : mux.requests()) EXPECT_EQ(r["channel"], "mux") << "nothing is read from the devices";
}

TEST(CablePeek, NothingAttachedAndNoDaemon) {
  testing::TempTree tree;
  testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + (tree / "none").string()).c_str());
  testing::FakePrograms empty_path;
  // The lookup finds no variable and no fixed folder is searched, so no adb is found and the
  // Android half stays empty.
  AdbSearch nowhere{[](const char*) { return std::optional<std::string>(); }, {}};
  EXPECT_TRUE(peek_cable(milliseconds(5000), nowhere, {}).empty());
  EXPECT_TRUE(usb_udids(milliseconds(5000)).empty());
}

TEST(CablePeek, DaemonThatStopsAnsweringGivesNoAppleEntries) {
  // The fake never answers either list request, so the 300 ms limit must end the wait with an
  // empty list.
  testing::FakeUsbmuxd mux(Config::parse(R"({"devices": [{"udid": "A", "id": 1}], "hang": ["ListDevices", "Listen"]})"));
  ASSERT_TRUE(mux.started());
  EXPECT_TRUE(usb_udids(milliseconds(300)).empty());
}

TEST(CablePeek, AdbListingLines) {
  struct Case {
    const char* line;
    std::vector<std::string> entry;  // serial, name, "vr" when a headset; empty for no entry
  };
  // Only the first "model:" word counts, even when its value is empty, and a word that merely
  // contains "model:" is ignored. A serial beginning "emulator-" and a blank line give no entry,
  // and "quest_2" is not taken for a headset.
  const Case cases[] = {
      {"R5CX device usb:1-1 product:e1s model:SM_S938B device:e1s", {"R5CX", "SM S938B", ""}},
      {"HMD device model:Quest_3S", {"HMD", "Meta Quest 3S", "vr"}},
      {"HMD2 device model:quest_2", {"HMD2", "quest 2", ""}},
      {"ZY22 unauthorized usb:1-2 transport_id:3", {"ZY22", "Android", ""}},
      {"LONE", {"LONE", "Android", ""}},
      {"E1 device model: model:Pixel_8", {"E1", "", ""}},
      {"E2 device xmodel:Nope model:Pixel_8 model:Other", {"E2", "Pixel 8", ""}},
      {"emulator-5554 device model:sdk_gphone64", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto entries = adb_device_lines(std::string("List of devices attached\n") + c.line + "\n");
    if (c.entry.empty()) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].serial, c.entry[0]);
    EXPECT_EQ(entries[0].name, c.entry[1]);
    EXPECT_EQ(entries[0].headset, c.entry[2] == "vr");
  }
  // The first line is always skipped as a header, so this lone device line is lost.
  EXPECT_TRUE(adb_device_lines("R5CX device model:SM_S938B\n").empty()) << "the first line is the header";
}

TEST(CablePeek, ListingsAreCutToTheDeviceCount) {
  std::string listing = "List of devices attached\n";
  // Each line is one device, so 1000 lines are cut to kMaxDevices. Serial and model words of 5000
  // bytes are each cut to kDeviceTextBytes.
  for (int i = 0; i < 1000; ++i) listing += "ZY" + std::to_string(i) + " unauthorized\n";
  EXPECT_EQ(adb_device_lines(listing).size(), kMaxDevices);
  auto long_words = adb_device_lines("List\n" + std::string(5000, 'S') + " device model:" + std::string(5000, 'M'));
  ASSERT_EQ(long_words.size(), 1u);
  EXPECT_EQ(long_words[0].serial.size(), kDeviceTextBytes);
  EXPECT_EQ(long_words[0].name.size(), kDeviceTextBytes);

  std::vector<MuxEntry> mux;
  // Entry i == 1 is built as a network device and skipped, so the second UDID kept is "UDID-2".
  for (int i = 0; i < 100; ++i) mux.push_back({"UDID-" + std::to_string(i), i != 1, std::uint32_t(i)});
  auto udids = usb_udids_of(mux);
  ASSERT_EQ(udids.size(), kMaxDevices);
  EXPECT_EQ(udids[1], "UDID-2") << "a network device is no entry";
}

TEST(CablePeek, CommandUsesTheRealEnvironment) {
  testing::FakeUsbmuxd mux(Config::parse(kPhones));
  ASSERT_TRUE(mux.started());
  testing::FakeAdb adb("phones/fixtures/adb-one");
  // cable_peek, unlike the tests above, takes no search and finds adb through the process's own
  // ANDROID_HOME.
  testing::ScopedEnv home("ANDROID_HOME", adb.android_home().c_str());
  auto reply = cable_peek();
  ASSERT_EQ(reply.size(), 2u);
  EXPECT_EQ(reply[0]["id"], "ios:00008110-000A1B2C3D4E5F60");
  EXPECT_EQ(reply[1]["name"], "Android") << "this listing line has no model word";
}

TEST(PhoneStubs, AnswerEmptyAndFalse) {
  EXPECT_EQ(phone_keys("poll"), Json::array());
  EXPECT_EQ(phone_vibrate(), Json(false));
}

}  // namespace
}  // namespace tarnel::phones
