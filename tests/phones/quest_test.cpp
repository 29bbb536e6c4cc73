/*
 * Checks the headset helpers on fixed text: maker matching, the shortened "Meta Quest" name, the
 * Horizon tag cut from a versionName line, and the controller list parsed from paired-device
 * lines.
 */
#include "phones/quest.h"

#include <gtest/gtest.h>

namespace tarnel::phones {
namespace {

TEST(Quest, MakerAndName) {
  EXPECT_TRUE(is_headset_maker("Oculus"));
  EXPECT_TRUE(is_headset_maker("META"));
  // Case is ignored, but the whole word must match.
  EXPECT_FALSE(is_headset_maker("Metal"));
  EXPECT_EQ(headset_name("Quest"), "Meta Quest");
  EXPECT_EQ(headset_name("Meta Quest 3"), "Meta Quest 3");
  EXPECT_EQ(headset_name("Oculus Quest 2"), "Meta Quest 2");
  // Repeated brand words collapse into one "Meta" prefix.
  EXPECT_EQ(headset_name("Meta Meta Oculus Quest Pro"), "Meta Quest Pro");
}

TEST(Quest, HorizonVersion) {
  struct Case {
    const char* line;
    const char* horizon;
  };
  const Case cases[] = {
      {"    versionName=77.0.0.123.456\n", "v77"},
      {"versionName=69", "v69"},
      {"versionName= 71.1 =x", "v71"},
      {"versionName=beta.1", ""},
      {"versionName=.5", ""},
      {"versionName 77.0", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Only the leading number is kept, after any spaces. A non-digit start or a missing "=" gives
    // an empty tag.
    EXPECT_EQ(horizon_from(c.line), c.horizon);
  }
}

TEST(Quest, ControllersLeftFirstAndOnce) {
  auto list = controllers_from(
      "Paired device: 00:02, Type: Right, Serial Number: R1, Battery: 85 %, Firmware: 1.9, ExternalStatus: "
      "CONNECTED_ACTIVE\n"
      "Paired device: 00:03, Type: Gamepad, Serial Number: G1\n"
      "Paired device: 00:01, Type: LEFT, Serial Number: L1, Battery: n/a, ExternalStatus: DISCONNECTED\n"
      "Paired device: 00:01, Type: Left, Serial Number: L1, Battery: 40%\n");
  // The gamepad is dropped and the second L1 line is ignored, so the first L1 line's "n/a" battery
  // and disconnected state stand. Left is listed before right.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].side, "left");
  EXPECT_EQ(list[0].serial, "L1");
  EXPECT_EQ(list[0].battery_pct, std::nullopt);
  EXPECT_FALSE(list[0].connected);
  EXPECT_EQ(list[0].firmware, "");
  EXPECT_EQ(list[1].side, "right");
  EXPECT_EQ(list[1].battery_pct, 85.0f);
  EXPECT_TRUE(list[1].connected);
  EXPECT_EQ(list[1].firmware, "1.9");

  auto unnamed = controllers_from("x, Type: Left, Battery: 90%\nx, Type: Right, Battery: 80%\n");
  ASSERT_EQ(unnamed.size(), 1u) << "two empty serials are equal";
  EXPECT_EQ(unnamed[0].side, "left");
}

}  // namespace
}  // namespace tarnel::phones
