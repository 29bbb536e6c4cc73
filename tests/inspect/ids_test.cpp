/*
 * Checks the text filters that turn raw powershell output into a serial, model text, model number
 * and Wi-Fi MAC. It also checks this_ids, full_serial and pc_serial, which run four powershell
 * queries and apply those filters. Each filter takes an optional string, where nullopt means the
 * query gave no answer.
 */
#include "inspect/ids.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "platform/powershell_call.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using O = std::optional<std::string>;

TEST(SerialFrom, DropsBlanksAndTheFirmwarePlaceholder) {
  struct Case {
    O output;
    O serial;
  };
  // Output is trimmed and compared ignoring case, with trailing dots tolerated. Besides firmware
  // placeholders, some values are dropped: serials under three characters, one repeated character,
  // runs such as 0123456789 or 0123456789ABCDEF, and punctuation-only or zero-and-separator
  // strings. One extra character, as in 0123456789A, Default string 2 or Unknown 1, keeps the
  // value.
  const Case cases[] = {
      {"PF2ABCDE\r\n", "PF2ABCDE"},
      {"To be filled by O.E.M.", std::nullopt},
      {"  to BE FILLED by o.e.m.  \r\n", std::nullopt},
      {"To be filled by O.E.M", std::nullopt},
      {"Chassis Serial Number", std::nullopt},
      {"base board serial number.", std::nullopt},
      {"SerNum0", std::nullopt},
      {"Not Available", std::nullopt},
      {"UNKNOWN", std::nullopt},
      {"Invalid", std::nullopt},
      {"XXXXXXXXXX", std::nullopt},
      {"ffffffff", std::nullopt},
      {"$(DEFAULT_STRING)", std::nullopt},
      {"Unknown 1", "Unknown 1"},
      {"XXXXXXXXXY", "XXXXXXXXXY"},
      {"Default string", std::nullopt},  // two such PCs would share one stock row
      {" DEFAULT STRING\r\n", std::nullopt},
      {"System Serial Number", std::nullopt},
      {"Not Specified", std::nullopt},
      {"Not Applicable", std::nullopt},
      {"None", std::nullopt},
      {"n/a", std::nullopt},
      {"OEM", std::nullopt},
      {"O.E.M.", std::nullopt},
      {"0123456789", std::nullopt},
      {"1234567890", std::nullopt},
      {"00000000", std::nullopt},
      {"0", std::nullopt},
      {"0000-0000", std::nullopt},
      {"...", std::nullopt},
      {"To be filled by OEM", std::nullopt},
      {"TO BE FILLED BY O.E.M..", std::nullopt},
      {"Type2 - Board Serial Number", std::nullopt},
      {"0123456789ABCDEF", std::nullopt},
      {"Default_String", std::nullopt},
      {"AB", std::nullopt},
      {"ab.", std::nullopt},
      {"-/-", std::nullopt},
      {"ABC", "ABC"},
      {"Type2 - Board Serial Number 7", "Type2 - Board Serial Number 7"},
      {"0123456789ABCDEF0", "0123456789ABCDEF0"},
      {"S\xC3\xA9rie 1", "S\xC3\xA9rie 1"},
      {"Default string 2", "Default string 2"},
      {"00000001", "00000001"},
      {"0123456789A", "0123456789A"},
      {"NONE123", "NONE123"},
      {" \t\r\n", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output.value_or("<nothing>"));
    EXPECT_EQ(serial_from(c.output), c.serial);
  }
}

TEST(ModelTexts, FallbacksDifferPerQuery) {
  // Only a missing answer becomes PC; blank output stays empty and placeholders pass through.
  // model_number_from instead drops placeholders and gives empty for a missing answer.
  EXPECT_EQ(model_text_from(std::nullopt), "PC");
  EXPECT_EQ(model_text_from("   \r\n"), "") << "blank output is no fallback";
  EXPECT_EQ(model_text_from(" Dell Inc. XPS 13 9310\r\n"), "Dell Inc. XPS 13 9310");
  EXPECT_EQ(model_text_from("To be filled by O.E.M. To be filled by O.E.M."),
            "To be filled by O.E.M. To be filled by O.E.M.");
  EXPECT_EQ(model_number_from(std::nullopt), "");
  EXPECT_EQ(model_number_from(" TO BE FILLED BY O.E.M.\r\n"), "");
  EXPECT_EQ(model_number_from("Default string"), "");
  EXPECT_EQ(model_number_from(" 0A1B_SKU \r\n"), "0A1B_SKU");
}

TEST(WifiMacFrom, SixHexPairsOnly) {
  struct Case {
    O output;
    const char* mac;
  };
  // Only exactly six two-digit hex groups on one line, split by dash or colon, are accepted,
  // rewritten upper-case with colons. Anything else, including a second line, gives empty.
  const Case cases[] = {
      {"a4-c3-f0-1b-2c-ee\r\n", "A4:C3:F0:1B:2C:EE"},
      {"A4:C3:F0:1B:2C:EE", "A4:C3:F0:1B:2C:EE"},
      {"A4C3F01B2CEE", ""},
      {"A4-C3-F0-1B-2C", ""},
      {"A4-C3-F0-1B-2C-EE-01", ""},
      {"A4-C3-F0-1B-2C-E", ""},
      {"A4-C3-F0-1B-2C-EEE", ""},
      {"A4-C3-F0-1B-2C-EG", ""},
      {"A4-C3-F0-1B-2C-EE-", ""},
      {"A4-C3-F0-1B-2C-EE\r\n00-11-22-33-44-55", ""},
      {"", ""},
      {std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output.value_or("<nothing>"));
    EXPECT_EQ(wifi_mac_from(c.output), c.mac);
  }
}

TEST(ThisIds, ThroughPowershell) {
  testing::FakePrograms fakes;
  fakes.respond("powershell", "Manufacturer", "LENOVO 20XW\r\n");
  fakes.respond("powershell", "Win32_BIOS", "  PF2ABCDE \r\n");
  fakes.respond("powershell", "SystemSKUNumber", "LENOVO_MT_20XW\r\n");
  fakes.respond("powershell", "MacAddress", "a4-c3-f0-1b-2c-ee\r\n");
  EXPECT_EQ(json::reply_text(this_ids()),
            R"({"bt_mac":"","imei":[],"model_number":"LENOVO_MT_20XW","serial":"PF2ABCDE",)"
            R"("wifi_mac":"A4:C3:F0:1B:2C:EE"})");
  auto calls = fakes.calls("powershell");
  // Four calls run in a fixed order: model text, BIOS serial, SKU and Wi-Fi MAC. Each is a
  // -NoProfile -Command script prefixed with kUtf8OutputLine. bt_mac and imei stay empty here.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"-NoProfile", "-Command", std::string(platform::kUtf8OutputLine) + kModelTextScript}));
  EXPECT_EQ(calls[1].back(), std::string(platform::kUtf8OutputLine) + kBiosSerialScript);
  EXPECT_EQ(calls[2].back(), std::string(platform::kUtf8OutputLine) + kSkuScript);
  EXPECT_EQ(calls[3].back(), std::string(platform::kUtf8OutputLine) + kWifiMacScript);

  // full_serial gives the trimmed serial as a JSON string, and pc_serial's model is the model-text
  // answer.
  EXPECT_EQ(json::reply_text(full_serial()), R"("PF2ABCDE")");
  auto serial = pc_serial();
  EXPECT_EQ(serial.model, "LENOVO 20XW");
}

TEST(ThisIds, WithoutPowershellEverythingIsUnknown) {
  testing::FakePrograms no_programs;
  // Without powershell every field is empty, full_serial is null and pc_serial falls back to PC.
  EXPECT_EQ(json::reply_text(this_ids()), R"({"bt_mac":"","imei":[],"model_number":"","serial":"","wifi_mac":""})");
  EXPECT_TRUE(full_serial().is_null());
  EXPECT_EQ(pc_serial().model, "PC");
}

TEST(ThisIds, PlaceholderSerialGivesNullFullSerial) {
  testing::FakePrograms fakes;
  // A dropped placeholder makes full_serial null, not an empty string.
  fakes.respond("powershell", "Win32_BIOS", "To be filled by O.E.M.\r\n");
  EXPECT_TRUE(full_serial().is_null());
}

}  // namespace
}  // namespace tarnel::inspect
