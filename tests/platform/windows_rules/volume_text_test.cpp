/*
 * Checks the Windows volume text rules: the key made from a mount, path comparison, and the
 * parsing of the USB letter list.
 */
#include "platform/windows_rules/volume_text.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

TEST(WindowsVolumeKey, TrailingSeparatorsGoAndLettersAreUpperCase) {
  // The whole text is upper-cased, not just the letter, and every trailing separator goes, so a
  // lone separator leaves an empty key.
  EXPECT_EQ(windows_volume_key("e:\\"), "E:");
  EXPECT_EQ(windows_volume_key("E:"), "E:");
  EXPECT_EQ(windows_volume_key("C:\\\\"), "C:");
  EXPECT_EQ(windows_volume_key("d:\\Mounts\\Stick\\"), "D:\\MOUNTS\\STICK");
  EXPECT_EQ(windows_volume_key("\\"), "");
}

TEST(SameWindowsPath, ComponentsWithoutRegardToCaseOrSeparator) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"E:\\", "e:/", true},
      {"E:\\", "E:\\\\", true},
      {"D:\\Mounts\\Stick", "d:/mounts//stick/", true},
      {"E:\\", "E:", false},  // E: alone is the drive's current folder
      {"E:\\", "F:\\", false},
      {"D:\\Mounts\\Stick", "D:\\Mounts", false},
      {"\\\\server\\share", "//SERVER/share", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(same_windows_path(c.a, c.b), c.same);
  }
}

TEST(UsbLetterSet, LinesTrimmedUpperCasedBlankOnesDropped) {
  // Duplicates are kept in their order, while blank lines and surrounding spaces are dropped.
  EXPECT_EQ(usb_letter_set("E:\r\n\r\n  f: \r\ne:\r\n"), (std::vector<std::string>{"E:", "F:", "E:"}));
  EXPECT_TRUE(usb_letter_set("").empty());
  EXPECT_TRUE(usb_letter_set("\r\n \n").empty());
}

}  // namespace
}  // namespace tarnel::platform
