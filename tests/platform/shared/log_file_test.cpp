/*
 * Tests LogFile with a 100-byte cap. A line that would take the file past the cap makes the
 * current file the previous one, named by LogFile::previous, and starts a new file. A line longer
 * than the cap is cut to it without splitting a UTF-8 character. A file left by an earlier run is
 * appended to, or rotated at once if already past the cap. The last two tests check that a failed
 * write keeps nothing open and that a folder or symlink at the log path is never written through.
 */
#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempTree;

TEST(LogFile, StartsAnewPastItsCapKeepingOnePreviousFile) {
  struct Case {
    const char* what;
    std::string before;  // the file as an earlier run left it
    std::vector<std::string> lines;
    std::string current;
    std::string previous;  // "-" for none
  };
  const std::string a(60, 'a'), b(50, 'b'), c(40, 'c'), long_line(150, 'l');
  // 60+40 is exactly 100 and stays. 60+50 rotates: b is current and a is previous, and a third
  // line rotates again so b becomes previous. 99 'x' plus a 2-byte character is 101 bytes, and
  // cutting at 100 would split the character, so 99 bytes are kept.
  const Case cases[] = {
      {"lines added", "", {"one\n", "two\n"}, "one\ntwo\n", "-"},
      {"after an earlier run", "old\n", {"new\n"}, "old\nnew\n", "-"},
      {"exactly the cap", "", {a, std::string(40, 'x')}, a + std::string(40, 'x'), "-"},
      {"past the cap", "", {a, b}, b, a},
      {"the previous one replaced", "", {a, b, a}, a, b},
      {"an earlier run's file past the cap", std::string(300, 'o'), {c}, c, std::string(300, 'o')},
      {"a line longer than the cap is cut", "", {long_line}, std::string(100, 'l'), "-"},
      {"a cut line starts anew too", "", {c, long_line}, std::string(100, 'l'), c},
      {"cut before a character it would split", "", {std::string(99, 'x') + "\xc3\xa9"}, std::string(99, 'x'), "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    fs::path path = t / "tarnel.log";
    if (!c.before.empty()) t.write("tarnel.log", c.before);
    // The second argument is the cap in bytes.
    LogFile log(path, 100);
    for (const auto& line : c.lines) EXPECT_TRUE(log.write(line));
    EXPECT_EQ(read_file(path), c.current);
    fs::path previous = LogFile::previous(path);
    if (c.previous == "-") EXPECT_FALSE(fs::exists(previous));
    else EXPECT_EQ(read_file(previous), c.previous);
  }
}

// A line that could not be written leaves nothing open: the next one tries anew.
TEST(LogFile, OpensAgainAfterAFailedLine) {
  TempTree t;
  // A folder at the log path makes the first open fail.
  fs::create_directories(t / "tarnel.log");
  LogFile log(t / "tarnel.log", 100);
  EXPECT_FALSE(log.write("lost\n"));
  fs::remove(t / "tarnel.log");
  // Once the folder is gone, the next write opens the path anew instead of reusing a failed state.
  EXPECT_TRUE(log.write("kept\n"));
  EXPECT_EQ(read_file(t / "tarnel.log"), "kept\n");
}

TEST(LogFile, WritesNothingWhereSomethingElseHasTheName) {
  TempTree t;
  fs::create_directories(t / "tarnel.log");
  LogFile folder(t / "tarnel.log", 100);
  EXPECT_FALSE(folder.write("line\n"));
  // The folder is left exactly as it was.
  EXPECT_TRUE(fs::is_directory(t / "tarnel.log"));
#ifndef _WIN32
  t.write("elsewhere", "kept\n");
  // The log path is a symlink to another file; the write fails and the linked file keeps its
  // content.
  fs::create_symlink(t / "elsewhere", t / "linked.log");
  LogFile linked(t / "linked.log", 100);
  EXPECT_FALSE(linked.write("line\n"));
  EXPECT_EQ(read_file(t / "elsewhere"), "kept\n");
#endif
}

}  // namespace
}  // namespace tarnel::platform
