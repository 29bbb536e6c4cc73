/*
 * Tests how optional values become JSON: or_null and plain assignment write the held value, or
 * null when it is empty. This holds for a value on its own, in a member, or inside a vector.
 */
#include "json/optional.h"
#include "json/reply_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnel::json {
namespace {

// A float is written at its own width as 12.3, not with the extra digits a widened double would
// show.
TEST(OrNull, WritesTheValueOrNull) {
  struct Case {
    const char* what;
    Json value;
    const char* text;
  } cases[] = {
      {"text", or_null(std::optional<std::string>("x")), R"("x")"},
      {"absent text", or_null(std::optional<std::string>()), "null"},
      {"small unsigned", or_null(std::optional<std::uint8_t>(6)), "6"},
      {"negative", or_null(std::optional<std::int32_t>(-60)), "-60"},
      {"false", or_null(std::optional<bool>(false)), "false"},
      {"double", or_null(std::optional<double>(2.5)), "2.5"},
      {"float in its own width", or_null(std::optional<float>(12.3f)), "12.3"},
      {"absent float", or_null(std::optional<float>()), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reply_text(c.value), c.text);
  }
}

TEST(OptionalField, IsItsValueOrNullWhereverItStands) {
  struct Record {
    std::optional<float> pct;
    std::vector<std::optional<std::uint32_t>> counts;
  };
  const Record r{12.3f, {7u, std::nullopt}};
  Json j;
  j["pct"] = r.pct;
  j["counts"] = r.counts;
  // An empty optional member is written as null rather than left out.
  j["none"] = std::optional<std::string>();
  EXPECT_EQ(reply_text(j), R"({"pct":12.3,"counts":[7,null],"none":null})");
  // SortedJson accepts optionals the same way, with true for a held value and null for an empty
  // one.
  EXPECT_EQ(SortedJson(std::optional<bool>(true)).dump(), "true");
  EXPECT_TRUE(SortedJson(std::optional<double>()).is_null());
}

}  // namespace
}  // namespace tarnel::json
