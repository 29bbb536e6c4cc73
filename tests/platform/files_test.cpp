/*
 * Tests the file-replacement helpers: replace_existing_file and replace_file put new content in
 * place of a target, StagedFile builds that content in a sibling file piece by piece, and
 * remove_stale_staged_files clears leftover siblings. Each test works inside a TempTree and checks
 * content, permissions and the number of directory entries, so any staged file left behind shows
 * up as an extra entry. The failing-write test swaps the process-wide linux_io::io_calls table for
 * a fake and puts the saved table back before its first assertion.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/io_calls.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using tarnel::testing::read_file;

// Counts every entry directly in folder, hidden ones included, without recursing; the tests use it
// to show that no staged sibling was left beside the target.
std::size_t entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplaceExistingFile, PutsTheNewContentInPlaceWithTheOldPermissions) {
  tarnel::testing::TempTree tree;
  tree.write("bin/tarnel", "old program");
  // 0750 is an unusual mode, so the check below shows that the mode was carried over from the old
  // file rather than recreated.
  fs::permissions(tree / "bin/tarnel", fs::perms(0750));
  EXPECT_EQ(replace_existing_file((tree / "bin/tarnel").string(), "new program"), std::nullopt);
  EXPECT_EQ(read_file(tree / "bin/tarnel"), "new program");
  EXPECT_EQ(fs::status(tree / "bin/tarnel").permissions(), fs::perms(0750));
  // A single entry means the new content took the target's place and no staged copy stayed beside
  // it.
  EXPECT_EQ(entries(tree / "bin"), 1u);
}

// A new file (a stock list, a report) gets what the umask gives, although it
// was staged for the user alone; a replaced one keeps its own mode.
TEST(ReplaceFile, ANewFileTakesTheUmasksModeAndAnOldOneKeepsItsOwn) {
  tarnel::testing::TempTree tree;
  // Under umask 027 the expected 0640 shows group write and every bit for others masked off. The
  // old mask goes back at once so that no later test inherits it.
  const mode_t before = ::umask(027);
  EXPECT_TRUE(replace_file(tree / "new.csv", "a"));
  ::umask(before);
  EXPECT_EQ(fs::status(tree / "new.csv").permissions(), fs::perms(0640));
  // 0604 is a mode the umask above would not produce, so finding it again after the second call
  // shows the existing file's own mode was reused.
  fs::permissions(tree / "new.csv", fs::perms(0604));
  EXPECT_TRUE(replace_file(tree / "new.csv", "b"));
  EXPECT_EQ(fs::status(tree / "new.csv").permissions(), fs::perms(0604));
}

TEST(ReplaceExistingFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  tarnel::testing::TempTree tree;
  tree.write("bin/tarnel", "old program");
  // io_calls() returns a mutable table shared by the whole process; this copy is what undoes the
  // fake below.
  auto saved = linux_io::io_calls();
  // Every write fails with ENOSPC, as on a full disk; the returned message must name the writing
  // step.
  linux_io::io_calls().write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  auto failure = replace_existing_file((tree / "bin/tarnel").string(), "new program");
  // Restored before any ASSERT, because a failed ASSERT returns from the test and would leave the
  // failing write in place for later tests.
  linux_io::io_calls() = saved;
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("writing"), std::string::npos) << *failure;
  EXPECT_EQ(read_file(tree / "bin/tarnel"), "old program");
  // One entry: the staged file was removed after the failed write, and the old content is
  // untouched.
  EXPECT_EQ(entries(tree / "bin"), 1u);
}

TEST(ReplaceExistingFile, ReplacesOnlyARegularFile) {
  tarnel::testing::TempTree tree;
  tree.write("real", "kept");
  // The link sits in bin and points at a regular file outside it, so replacing through the link
  // would show up as a change to real.
  tree.link("bin/link", (tree / "real").string());
  fs::create_directories(tree / "bin/folder");
  for (const char* name : {"bin/link", "bin/folder", "bin/missing"}) {
    SCOPED_TRACE(name);
    // A symlink, a folder and a missing path each give back an error message instead of being
    // replaced or created.
    EXPECT_TRUE(replace_existing_file((tree / name).string(), "new"));
  }
  EXPECT_EQ(read_file(tree / "real"), "kept");
  EXPECT_TRUE(fs::is_symlink(tree / "bin/link"));
  // Two entries, the link and the folder: nothing was created for bin/missing and no staged file
  // remains.
  EXPECT_EQ(entries(tree / "bin"), 2u);
}

TEST(StagedFile, IsPutInPlaceOnlyWhenWholeAndGoneWhenDropped) {
  tarnel::testing::TempTree tree;
  tree.write("bin/tarnel", "old program");
  fs::permissions(tree / "bin/tarnel", fs::perms(0750));
  {
    auto staged = StagedFile::create(tree / "bin/tarnel");
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->append("new "));
    EXPECT_TRUE(staged->append("program"));
    std::string back;
    // read_back hands the staged content to the callback, possibly in several pieces, which are
    // joined here to compare with everything appended.
    EXPECT_TRUE(staged->read_back([&](std::string_view piece) {
      back.append(piece);
      return true;
    }));
    EXPECT_EQ(back, "new program");
    EXPECT_EQ(read_file(tree / "bin/tarnel"), "old program");
    // The staged file lives in the target's own folder, and the target keeps its old content until
    // replace_existing.
    EXPECT_EQ(entries(tree / "bin"), 2u) << "staged beside the program";
  }
  // Destroying the StagedFile without calling replace_existing deletes its file.
  EXPECT_EQ(entries(tree / "bin"), 1u) << "dropped: removed";
  auto staged = StagedFile::create(tree / "bin/tarnel");
  ASSERT_TRUE(staged);
  ASSERT_TRUE(staged->append("new program"));
  // nullopt means success: the target takes the staged content and keeps its 0750 mode, and only
  // one entry remains.
  EXPECT_EQ(staged->replace_existing(), std::nullopt);
  EXPECT_EQ(read_file(tree / "bin/tarnel"), "new program");
  EXPECT_EQ(fs::status(tree / "bin/tarnel").permissions(), fs::perms(0750));
  EXPECT_EQ(entries(tree / "bin"), 1u);
}

// What a program cut off in its install left behind goes at the next start.
TEST(StagedFile, StaleOnesOfProgramsGoneAreRemoved) {
  tarnel::testing::TempTree tree;
  // A process that has ended: a child reaped at once.
  pid_t gone = ::fork();
  // The child exits at once; after waitpid reaps it, its pid names no running process unless the
  // system reuses it.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), own = std::to_string(::getpid());
  // Names have the form .<target>.<pid>.<counter>.tmp; both the ended child's file and one
  // carrying this process's own pid are expected to go.
  const std::vector<std::string> removed = {".tarnel." + dead + ".0.tmp", ".tarnel." + own + ".3.tmp"};
  // pid 1 is always running; the other names are not ours.
  const std::vector<std::string> kept = {"tarnel", ".tarnel.1.0.tmp", ".tarnel." + dead + ".x.tmp",
                                         ".other." + dead + ".0.tmp", "tarnel." + dead + ".0.tmp",
                                         ".tarnel." + dead + ".0.tmp.keep"};
  for (const auto& name : removed) tree.write("bin/" + name, "partial");
  // Kept: pid 1 is running, "x" is not a counter, ".other" belongs to another target, and names
  // without the leading dot or with text after ".tmp" do not match.
  for (const auto& name : kept) tree.write("bin/" + name, "kept");
  // A symlink under a matching dead-pid name must be left alone, as the check at the end confirms.
  tree.link("bin/.tarnel." + dead + ".1.tmp", (tree / "bin/tarnel").string());
  // A day old: another computer's leftover on a stick, whatever process its id names here.
  tree.write("bin/.tarnel.1.7.tmp", "left long ago");
  // Backdated by 25 hours. pid 1 is running, so only the file's age can account for its removal.
  fs::last_write_time(tree / "bin/.tarnel.1.7.tmp", fs::file_time_type::clock::now() - std::chrono::hours(25));
  // Given the target path, the call looks for staged names in the target's folder.
  remove_stale_staged_files(tree / "bin/tarnel");
  EXPECT_FALSE(fs::exists(tree / "bin/.tarnel.1.7.tmp"));
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(tree / "bin" / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(tree / "bin" / name)) << name;
  EXPECT_TRUE(fs::is_symlink(tree / "bin" / (".tarnel." + dead + ".1.tmp"))) << "a link is not ours";
}

}  // namespace
}  // namespace tarnel::platform
