/*
 * Checks how windows_os_version names the system from a product name, a major version and a build
 * number, any of which may be absent.
 */
#include "platform/windows_rules/windows_version.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

TEST(WindowsVersion, NamesByBuildNumber) {
  using S = std::optional<std::string>;
  using U = std::optional<std::uint32_t>;
  struct Case {
    S product;
    U major;
    S build;
    const char* expected;
  };
  // A product name beginning "Windows 10 " becomes Windows 11 from build 22000 on, while 21999 or
  // no build keeps it and "Windows 10Pro" without the space is left alone. Without a product, the
  // major version leads with the build in parentheses, raised to 11 from 22000. With nothing given
  // the name is empty.
  const Case cases[] = {
      {"Windows 10 Pro", 10, "22631", "Windows 11 Pro"},
      {"Windows 10 Pro", 10, "22000", "Windows 11 Pro"},
      {"Windows 10 Pro", 10, "21999", "Windows 10 Pro"},
      {"Windows 10 Pro", 10, std::nullopt, "Windows 10 Pro"},
      {"Windows 10Pro", 10, "22631", "Windows 10Pro"},
      {std::nullopt, 10, "22000", "11 (22000)"},
      {std::nullopt, 10, "19045", "10 (19045)"},
      {std::nullopt, 10, std::nullopt, "10"},
      {std::nullopt, std::nullopt, "19045", "19045"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(windows_os_version(c.product, c.major, c.build), c.expected);
  }
}

}  // namespace
}  // namespace tarnel::platform
