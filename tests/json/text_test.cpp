#include "json/text.h"

#include <gtest/gtest.h>

namespace tarnel::text {
namespace {

TEST(ValidUtf8, ReplacesEachIllFormedSubpart) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE2\x82", "\xEF\xBF\xBD"},                          // truncated 3-byte
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(valid_utf8(c.in), c.out);
  }
}

TEST(Trim, RemovesUnicodeWhiteSpaceOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"  abc \r\n", "abc"},
      {"\xC2\xA0x\xE3\x80\x80", "x"},   // no-break space, ideographic space
      {"\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}"},  // a byte-order mark is not white space
      {"   ", ""},
      {"a b", "a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(trim(c.in), c.out);
  }
}

TEST(SkipBoms, SkipsOneOrSeveral) {
  EXPECT_EQ(skip_boms("\xEF\xBB\xBF\xEF\xBB\xBF[1]"), "[1]");
  EXPECT_EQ(skip_boms("[1]"), "[1]");
}

}  // namespace
}  // namespace tarnel::text
