#include "host_core/percent_decoding.h"

#include <gtest/gtest.h>

namespace tarnel::host {
namespace {

TEST(PercentDecoding, DecodesEveryWellFormedEscape) {
  struct Case {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"", ""}, {"/a/b", "/a/b"}, {"%41%62", "Ab"}, {"%2f", "/"}, {"%C3%A4", "\xc3\xa4"}, {"100%25", "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decoded(c.text), std::optional<std::string>(c.decoded)) << c.text;
}

TEST(PercentDecoding, RefusesMalformedEscapesNulAndWhatTheCallerNames) {
  const char* malformed[] = {"%", "%4", "a%", "%zz", "%4g", "%%41", "%00", "a%00b"};
  for (const char* text : malformed) EXPECT_FALSE(percent_decoded(text).has_value()) << text;
  EXPECT_FALSE(percent_decoded("/a%2Fb", "/").has_value());
  EXPECT_FALSE(percent_decoded("/a%2fb", "/").has_value());
  EXPECT_EQ(percent_decoded("/a/b", "/"), std::optional<std::string>("/a/b"));
}

}  // namespace
}  // namespace tarnel::host
