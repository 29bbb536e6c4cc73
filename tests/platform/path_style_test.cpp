/*
 * Tests path rules applied by an explicit PathStyle rather than by the host system:
 * is_absolute_path and join_path each take posix or windows, so both systems' rules are checked on
 * any build machine.
 */
#include "platform/path_style.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

TEST(PathStyle, AbsoluteByEachSystemsRule) {
  struct Case {
    const char* path;
    bool posix;
    bool windows;
  };
  const Case cases[] = {
      {"/opt/sdk", true, false},          // on Windows: the root of the current drive
      {"D:\\sdk", false, true},           {"d:/sdk", false, true},
      {"D:", false, false},               {"D:sdk", false, false},  // the current folder of drive D
      {"\\\\server\\share", false, true}, {"//server/share", true, true},
      {"\\\\?\\D:\\sdk", false, true},    {"\\sdk", false, false},
      {"\\\\\\x", false, false},          {"sdk", false, false},
      {"", false, false},                 {"1:\\sdk", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(is_absolute_path(c.path, PathStyle::posix), c.posix);
    EXPECT_EQ(is_absolute_path(c.path, PathStyle::windows), c.windows);
  }
}

TEST(PathStyle, JoinsWithTheSystemsSeparatorWhenNeeded) {
  // A separator is added only when the base does not already end in one; under Windows rules the
  // added one is a backslash, and the tail is kept exactly as given.
  EXPECT_EQ(join_path("/sdk", "platform-tools/adb", PathStyle::posix), "/sdk/platform-tools/adb");
  EXPECT_EQ(join_path("/sdk/", "platform-tools/adb", PathStyle::posix), "/sdk/platform-tools/adb");
  EXPECT_EQ(join_path("D:\\sdk", "platform-tools/adb", PathStyle::windows), "D:\\sdk\\platform-tools/adb");
  EXPECT_EQ(join_path("D:\\sdk\\", "platform-tools/adb", PathStyle::windows), "D:\\sdk\\platform-tools/adb");
  EXPECT_EQ(join_path("D:/sdk/", "platform-tools/adb", PathStyle::windows), "D:/sdk/platform-tools/adb");
  // Under POSIX rules a trailing backslash is not a separator, so a "/" is still added.
  EXPECT_EQ(join_path("D:\\sdk\\", "x", PathStyle::posix), "D:\\sdk\\/x") << "a backslash is a letter here";
}

}  // namespace
}  // namespace tarnel::platform
