/*
 * Checks the UTF-8 text helpers. They repair ill-formed bytes, trim and split words by Unicode
 * white space, and map text fully to lower or upper case. They also give the byte length of one
 * character, skip byte-order marks, and split text into lines or separated pieces. Each table case
 * runs under SCOPED_TRACE so a failure names its input.
 */
#include "json/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel::text {
namespace {

// One U+FFFD (EF BF BD) replaces each maximal ill-formed subpart. E2 82 is a valid start cut
// short, so it becomes one replacement. ED A0 80 would encode a surrogate and C0 never starts a
// sequence, so each of their bytes becomes a replacement of its own. A NUL byte is valid UTF-8 and
// is kept.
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

// The no-break space C2 A0 and the ideographic space E3 80 80 count as white space. The byte-order
// mark EF BB BF does not, so it stays at the front.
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

// Mapping may change the byte length: İ (two bytes) lowers to i plus a combining dot above, three
// bytes. ß has no lower form and stays, ǅ maps to ǆ, and ill-formed bytes pass through unchanged.
TEST(LowerUnicode, MapsEveryScriptsCapitals) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"ÄÖÜ ДОМ Ωmega ABC", "äöü дом ωmega abc"},
      {"İ", "i\xCC\x87"},  // longer than the capital
      {"İNTEL CORE", "i\xCC\x87ntel core"},
      {"AMD RYZEN 5 3600", "amd ryzen 5 3600"},
      {"11TH GEN INTEL(R) CORE(TM) I5-1135G7", "11th gen intel(r) core(tm) i5-1135g7"},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // Deseret, four bytes each way
      {"ß ǅ", "ß ǆ"},
      {"A\xFF" "B\xE2\x82", "a\xFF" "b\xE2\x82"},  // ill-formed bytes kept
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(lower_unicode(c.in), c.out);
  }
}

// Upper case uses full mappings, so one character can become several: ß becomes SS, the ﬁ ligature
// becomes FI, ŉ becomes ʼN, and ΐ becomes three characters.
TEST(UpperUnicode, FullMappingsFromOurOwnTable) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"äöü дом ωmega abc", "ÄÖÜ ДОМ ΩMEGA ABC"},
      {"ßeta straße", "SSETA STRASSE"},        // one letter becomes two
      {"ﬁne ŉ", "FINE \xCA\xBCN"},              // ligature and apostrophe-n
      {"ΐ", "\xCE\x99\xCC\x88\xCC\x81"},        // three characters
      {"ǆ ǅ", "Ǆ Ǆ"},
      {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},  // above U+FFFF, four bytes each way
      {"a\xFF" "b\xE2\x82", "A\xFF" "B\xE2\x82"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(upper_unicode(c.in), c.out);
  }
}

// The second argument is a byte offset. The result counts the whole character found there, or the
// whole ill-formed part, so the truncated E2 82 counts as 2 and a stray continuation byte as 1.
TEST(CharLength, OneCharacterOrOneIllFormedPart) {
  EXPECT_EQ(char_length("a", 0), 1u);
  EXPECT_EQ(char_length("\xC3\xA9", 0), 2u);
  EXPECT_EQ(char_length("\xE3\x80\x80x", 0), 3u);
  EXPECT_EQ(char_length("\xF0\x9F\x98\x80", 0), 4u);
  EXPECT_EQ(char_length("\xE2\x82", 0), 2u);
  EXPECT_EQ(char_length("\x80", 0), 1u);
}

TEST(SkipBoms, SkipsOneOrSeveral) {
  EXPECT_EQ(skip_boms("\xEF\xBB\xBF\xEF\xBB\xBF[1]"), "[1]");
  EXPECT_EQ(skip_boms("[1]"), "[1]");
}

using Pieces = std::vector<std::string_view>;

// A trailing line feed ends the last line rather than starting an empty one, so "\n" gives one
// empty line and "" gives none.
TEST(Lines, SplitAtLineFeedsWithTheirCarriageReturns) {
  struct Case {
    std::string in;
    Pieces out;
  } cases[] = {
      {"a\r\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\rb\r", {"a\rb\r"}},  // a return not before a line feed is text
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(lines(c.in), c.out);
  }
}

// Empty pieces are kept, so n separators give n + 1 pieces, even for empty input. split_trimmed
// trims each piece by Unicode white space.
TEST(Split, EveryPieceBetweenSeparators) {
  EXPECT_EQ(split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(split("", ','), (Pieces{""}));
  EXPECT_EQ(split_trimmed(" a ,\xC2\xA0" "b\t, ", ','), (Pieces{"a", "b", ""}));
}

TEST(Words, RunsBetweenUnicodeWhiteSpace) {
  EXPECT_EQ(words("  Google Chrome\t131.0\xC2\xA0x  "), (Pieces{"Google", "Chrome", "131.0", "x"}));
  // A stray byte stays joined to its word, since only white space splits words.
  EXPECT_EQ(words("a\xFF b"), (Pieces{"a\xFF", "b"}));
  EXPECT_EQ(words(" \r\n"), Pieces{});
}

}  // namespace
}  // namespace tarnel::text
