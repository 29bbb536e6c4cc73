/*
 * Tests the forgiving JSON readers. parse_output reads program output, and the list helpers take
 * one value as a list of one. The typed member readers treat a wrong type or null as absent. Text
 * readers are capped at kMaxFieldBytes, and enumerations may come as a number or a name.
 */
#include "json/lenient.h"

#include <gtest/gtest.h>

namespace tarnel::json {
namespace {

TEST(ParseOutput, TrimsAndSkipsMarksOnlyWhenAsked) {
  EXPECT_TRUE(parse_output("  {\"a\":1}\r\n"));
  // Leading marks are skipped only when the second argument is true; by default they make the
  // parse fail.
  EXPECT_FALSE(parse_output("\xEF\xBB\xBF{\"a\":1}"));
  EXPECT_TRUE(parse_output("\xEF\xBB\xBF\xEF\xBB\xBF {\"a\":1}", true));
  EXPECT_FALSE(parse_output(""));
  EXPECT_FALSE(parse_output("WARNING: not json"));
}

TEST(JsonAsList, TreatsOneValueAsAListOfOne) {
  // A null value gives an empty list, not a list of one.
  EXPECT_TRUE(json_as_list(Json()).empty());
  EXPECT_EQ(json_as_list(Json::parse("[1,2]")).size(), 2u);
  EXPECT_EQ(json_as_list(Json::parse("{\"a\":1}")).size(), 1u);
}

TEST(MemberLists, OneValueIsAListOfOne) {
  Json o = Json::parse(R"({"list":["a",1,"b"],"one":"c","obj":{"x":1},"null":null})");
  EXPECT_EQ(member_list(o, "list").size(), 3u);
  EXPECT_EQ(member_list(o, "obj").size(), 1u);
  EXPECT_TRUE(member_list(o, "null").empty());
  EXPECT_TRUE(member_list(o, "missing").empty());
  // Only string items are kept, so 1 is dropped, and an object is not text, so it gives no items.
  EXPECT_EQ(json_string_items(o, "list"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(json_string_items(o, "one"), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(json_string_items(o, "obj").empty());
}

// Every text reader cuts a flood, and never inside a character.
TEST(Members, TextsAreCutAtTheFieldCap) {
  const std::string flood(kMaxFieldBytes + 10, 'x');
  // A two-byte character straddling the cap is left out whole.
  const std::string straddling = std::string(kMaxFieldBytes - 1, 'y') + "\xC3\xA9" + "tail";
  Json o = {{"flood", flood}, {"straddling", straddling}, {"padded", "  " + flood}, {"list", {flood}}};
  EXPECT_EQ(member_text(o, "flood"), std::string(kMaxFieldBytes, 'x'));
  EXPECT_EQ(member_text(o, "straddling"), std::string(kMaxFieldBytes - 1, 'y'));
  // Trimming happens before the cut, so the padding does not use up the cap.
  EXPECT_EQ(member_trimmed(o, "padded"), std::string(kMaxFieldBytes, 'x'));
  EXPECT_EQ(json_string_items(o, "list"), std::vector<std::string>{std::string(kMaxFieldBytes, 'x')});
  EXPECT_EQ(capped_field("short"), "short");
}

TEST(Members, MistypedOrNullIsAbsent) {
  Json o = Json::parse(R"({"s":"x","n":null,"i":-3,"u":5,"f":2.5,"b":true,"big":18446744073709551615})");
  EXPECT_EQ(member_text(o, "s"), "x");
  EXPECT_FALSE(member_text(o, "i"));
  EXPECT_FALSE(member_text(o, "n"));
  EXPECT_FALSE(member_text(o, "missing"));
  EXPECT_EQ(member_int(o, "i"), -3);
  EXPECT_FALSE(member_int(o, "f"));
  // 18446744073709551615 does not fit member_int's type and reads as absent, while member_u64
  // accepts it.
  EXPECT_FALSE(member_int(o, "big"));
  EXPECT_FALSE(member_u64(o, "i"));
  EXPECT_EQ(member_u64(o, "big"), 18446744073709551615u);
  EXPECT_EQ(member_number(o, "f"), 2.5);
  // member_number accepts whole numbers as doubles, but member_int rejects 2.5.
  EXPECT_EQ(member_number(o, "u"), 5.0);
  EXPECT_FALSE(member_bool(o, "s"));
  EXPECT_EQ(member_bool(o, "b"), true);
  EXPECT_FALSE(member_text(Json::parse("[1]"), "s"));
  Json t = Json::parse(R"({"s":" x\u00a0","blank":" \t","n":3})");
  // A non-breaking space is trimmed like a blank, and text that is blank after trimming reads as
  // absent.
  EXPECT_EQ(member_trimmed(t, "s"), "x");
  EXPECT_FALSE(member_trimmed(t, "blank"));
  EXPECT_FALSE(member_trimmed(t, "n"));
}

TEST(Members, EnumerationsAsNumbersOrNames) {
  constexpr EnumName kNames[] = {{0, "Healthy"}, {1, "Warning"}};
  struct Case {
    const char* json;
    std::optional<std::string> name;
  };
  // A number is looked up in the table, and one not in it is absent. Text is taken as it stands,
  // even a name outside the table. Fractions, negatives, booleans and null are absent.
  const Case cases[] = {
      {R"({"h":0})", "Healthy"},     {R"({"h":1})", "Warning"},        {R"({"h":"Warning"})", "Warning"},
      {R"({"h":"Lost"})", "Lost"},   {R"({"h":7})", std::nullopt},     {R"({"h":-1})", std::nullopt},
      {R"({"h":1.5})", std::nullopt}, {R"({"h":null})", std::nullopt}, {R"({"h":true})", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(member_enum_name(Json::parse(c.json), "h", kNames), c.name);
  }
}

}  // namespace
}  // namespace tarnel::json
