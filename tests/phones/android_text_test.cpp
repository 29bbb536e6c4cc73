/*
 * Checks the text helpers that read Android command output: splitting into lines and words,
 * finding the value after a key at a line start, parsing numbers, picking fields out of
 * comma-separated segments, taking an IMEI from a parcel dump, and checking IMEI and MAC texts.
 * Most tests are a table of inputs, each with the exact result expected. A failing case is traced
 * by its input text.
 */
#include "phones/android_text.h"

#include <cmath>

#include <gtest/gtest.h>

#include "json/text.h"

namespace tarnel::phones {
namespace {

using O = std::optional<std::string>;
using N = std::optional<double>;

// The shared line and word rules are the ones these readers rely on.
TEST(AndroidText, LinesAndWords) {
  using V = std::vector<std::string_view>;
  using text::lines;
  using text::words;
  // Both "\r\n" and "\n" end a line, and an empty line between two line feeds stays an empty
  // segment.
  EXPECT_EQ(lines("a\r\nb\n\nc"), (V{"a", "b", "", "c"}));
  EXPECT_EQ(lines("a\n"), (V{"a"})) << "no empty segment after a final line feed";
  EXPECT_EQ(lines("a\rb\r"), (V{"a\rb\r"})) << "a carriage return counts only before a line feed";
  EXPECT_EQ(lines(""), V{});
  // Blanks, tabs, the escaped two-byte sequence and the final line feed all separate words. A run
  // of separators gives no empty word.
  EXPECT_EQ(words("  dm-48\t115 \xC2\xA0 18%\n"), (V{"dm-48", "115", "18%"}));
  EXPECT_EQ(words(" \t "), V{});
}

TEST(AndroidText, ValueAfterKey) {
  struct Case {
    const char* text;
    const char* key;
    O value;
  };
  // The key must start a line after leading blanks and match in case. After it, colons and blanks
  // are skipped and the rest of the line, without its "\r", is the value. So "health:" gives an
  // empty value, not a missing one.
  const Case cases[] = {
      {"  AC powered: false\n  USB powered: true\n", "USB powered", "true"},
      {"  level: 80\r\n", "level", "80"},
      {"MemTotal:::   3809148 kB", "MemTotal", "3809148 kB"},
      {"  levels: 3\n  level: 80", "level", "s: 3"},  // a longer word that begins with the key matches
      {"  Level: 80", "level", std::nullopt},
      {"  health:\n", "health", ""},
      {"", "level", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(value_after_key(c.text, c.key), c.value);
  }
}

TEST(AndroidText, ParseNumber) {
  struct Case {
    O text;
    N number;
  };
  // Enclosing brackets are dropped, as "[[3.5]" giving 3.5 shows. A sign, an exponent and a bare
  // trailing dot are read, but trailing text such as " C" makes the whole text fail.
  const Case cases[] = {
      {"80", 80},     {"[92]", 92},      {"[[3.5]", 3.5}, {"-2.5e1", -25}, {"1.", 1},
      {"+7", 7},      {"285 C", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<none>"));
    EXPECT_EQ(parse_number(c.text), c.number);
  }
  // Infinity and NaN spellings parse to non-finite values, so a caller that needs a finite number
  // has to check for them.
  auto inf = parse_number("Infinity");
  ASSERT_TRUE(inf);
  EXPECT_TRUE(std::isinf(*inf));
  auto nan = parse_number("NaN");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(AndroidText, NumberAfterKeyAndLineField) {
  // Segments are split at ", " and each is read as "Key: number". The first segment that has the
  // key and a number that parses wins.
  const char* stats = "    Capacity: 4855, Computed drain: 1203, Typical: n/a, Typical: 5000";
  EXPECT_EQ(number_after_key(stats, "Typical"), 5000) << "a segment that does not parse is passed over";
  EXPECT_EQ(number_after_key(stats, "Capacity"), 4855);
  EXPECT_EQ(number_after_key(stats, "Estimated"), std::nullopt);

  const char* line = "Paired device: 2C:26, Type: Left, Serial Number: 1WMH, Battery: 85%, ExternalStatus:";
  EXPECT_EQ(line_field(line, "Type"), "Left");
  EXPECT_EQ(line_field(line, "Serial Number"), "1WMH");
  EXPECT_EQ(line_field(line, "ExternalStatus"), "");
  EXPECT_EQ(line_field(line, "Firmware"), std::nullopt);
  EXPECT_EQ(line_field("Type: Left,Battery: 5", "Battery"), std::nullopt) << "segments are cut at a comma and a blank";
}

TEST(AndroidText, ImeiFromParcel) {
  const char* parcel =
      "Result: Parcel(\n"
      "  0x00000000: 00000000 0000000f 00350033 00340033 '........3.5.3.4.'\n"
      "  0x00000010: 00360035 00380037 00300039 00320031 '5.6.7.8.9.0.1.2.'\n"
      "  0x00000020: 00340033 00000038                   '3.4.8...        ')\n";
  EXPECT_EQ(imei_from_parcel(parcel), "353456789012348");
  // The text is split at single quotes, and the 2nd, 4th and 6th pieces ("34", "7a8" and the
  // unclosed "9") keep only their digits, giving "34789".
  EXPECT_EQ(imei_from_parcel("12 '34' 56 '7a8' '9"), "34789") << "the even-numbered segments, the last one included";
  EXPECT_EQ(imei_from_parcel(""), "");
}

TEST(AndroidText, ValidImei) {
  // A valid IMEI is exactly 15 digits whose last digit is the check digit of the first 14. A
  // changed check digit, a missing or extra digit, or a letter all fail.
  EXPECT_TRUE(valid_imei("353456789012348"));
  EXPECT_TRUE(valid_imei("860123045678900"));
  EXPECT_FALSE(valid_imei("353456789012349")) << "wrong check digit";
  EXPECT_FALSE(valid_imei("35345678901234")) << "14 digits";
  EXPECT_FALSE(valid_imei("3534567890123480"));
  EXPECT_FALSE(valid_imei("35345678901234a"));
}

TEST(AndroidText, ValidMac) {
  struct Case {
    const char* text;
    O mac;
  };
  // Surrounding blanks are trimmed and hex letters are upper-cased. The all-zero address,
  // 02:00:00:00:00:00, dashes, a bad hex digit, a seventh group and misplaced colons all give no
  // MAC.
  const Case cases[] = {
      {"aa:bb:cc:dd:ee:ff", "AA:BB:CC:DD:EE:FF"},
      {" 5c:CB:99:0a:1b:2c\n", "5C:CB:99:0A:1B:2C"},
      {"02:00:00:00:00:00", std::nullopt},
      {"00:00:00:00:00:00", std::nullopt},
      {"aa-bb-cc-dd-ee-ff", std::nullopt},
      {"aa:bb:cc:dd:ee:fg", std::nullopt},
      {"aa:bb:cc:dd:ee:ff:00", std::nullopt},
      {"aabb:cc:dd:ee:ff:0", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(valid_mac(c.text), c.mac);
  }
}

}  // namespace
}  // namespace tarnel::phones
