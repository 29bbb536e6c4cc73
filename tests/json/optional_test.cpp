#include "json/optional.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarnel::json {
namespace {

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

}  // namespace
}  // namespace tarnel::json
