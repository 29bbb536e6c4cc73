/*
 * Tests parse_semver and compare under semantic-versioning precedence. compare returns -1, 0 or 1,
 * and each pair is checked in both orders. Build metadata never affects the order.
 */
#include "update/semver.h"

#include <gtest/gtest.h>

namespace tarnel::update {
namespace {

TEST(Semver, OrdersVersionsByPrecedence) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Numeric parts compare as numbers (10 > 9). A prerelease sorts below its release, and a shorter
  // prerelease sorts below a longer one with the same start.
  const Case cases[] = {
      {"0.3.3", "0.3.3", 0},          {"0.3.4", "0.3.3", 1},          {"0.4.0", "0.3.9", 1},
      {"1.0.0", "0.99.99", 1},        {"0.3.10", "0.3.9", 1},         {"0.3.3", "0.3.3+build.7", 0},
      {"1.0.0-rc.1", "1.0.0", -1},    {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},                      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-rc.1", "1.0.0-beta.11", 1},                             {"0.3.3", "0.3.2-rc.1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    auto a = parse_semver(c.a), b = parse_semver(c.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(compare(*a, *b), c.order);
    // Swapping the arguments must flip the sign.
    EXPECT_EQ(compare(*b, *a), -c.order);
  }
}

TEST(Semver, RefusesWhatIsNotAVersion) {
  // Refused: missing or extra parts, a "v" prefix, leading zeros, empty prerelease or build parts,
  // surrounding spaces, negatives, and a number too large to hold.
  for (const char* text : {"", "0.3", "0.3.3.1", "v0.3.3", "00.3.3", "0.03.3", "0.3.3-", "0.3.3-01", "0.3.3-a..b",
                           "0.3.3+", "0.3.x", " 0.3.3", "0.3.3 ", "-1.0.0", "99999999999999999999.0.0"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_semver(text));
  }
}

}  // namespace
}  // namespace tarnel::update
