/*
 * Checks how arguments are written into a Windows command line so that the standard splitting
 * gives each one back whole.
 */
#include "platform/windows_rules/command_line.h"

#include <gtest/gtest.h>

namespace tarnel::platform {
namespace {

// Expected forms worked out by hand from the standard splitting rules.
TEST(WindowsCommandLine, EachArgumentComesBackWhole) {
  struct Case {
    const char* what;
    std::string arg;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "status", "status"},
      {"empty", "", "\"\""},
      {"blank", "a b", "\"a b\""},
      {"tab", "a\tb", "\"a\tb\""},
      {"quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"quote without a blank", "a\"b", "a\\\"b"},
      {"backslashes alone stay", "C:\\a\\b", "C:\\a\\b"},
      {"backslashes before a quote double", "a\\\"b", "a\\\\\\\"b"},
      {"trailing backslash in quotes doubles", "C:\\a b\\", "\"C:\\a b\\\\\""},
      {"line breaks alone", "one\ntwo", "one\ntwo"},
      {"beyond ASCII", "Müller", "Müller"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(quote_windows_argument(c.arg), c.written);
  }
}

TEST(WindowsCommandLine, ProgramInQuotesThenArgumentsBySingleSpaces) {
  // The program is always quoted, even a bare p.exe, and an empty argument is written as a pair of
  // quotes.
  EXPECT_EQ(windows_command_line("C:\\Windows\\explorer.exe", {"/select,C:\\Users\\a b\\x.txt"}),
            "\"C:\\Windows\\explorer.exe\" \"/select,C:\\Users\\a b\\x.txt\"");
  EXPECT_EQ(windows_command_line("p.exe", {"-NoProfile", "", "x"}), "\"p.exe\" -NoProfile \"\" x");
}

}  // namespace
}  // namespace tarnel::platform
