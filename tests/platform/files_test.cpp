#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/linux/io_calls.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using tarnel::testing::read_file;

std::size_t entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplaceExistingFile, PutsTheNewContentInPlaceWithTheOldPermissions) {
  tarnel::testing::TempTree tree;
  tree.write("bin/tarnel", "old program");
  fs::permissions(tree / "bin/tarnel", fs::perms(0750));
  EXPECT_EQ(replace_existing_file((tree / "bin/tarnel").string(), "new program"), std::nullopt);
  EXPECT_EQ(read_file(tree / "bin/tarnel"), "new program");
  EXPECT_EQ(fs::status(tree / "bin/tarnel").permissions(), fs::perms(0750));
  EXPECT_EQ(entries(tree / "bin"), 1u);
}

TEST(ReplaceExistingFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  tarnel::testing::TempTree tree;
  tree.write("bin/tarnel", "old program");
  auto saved = linux_io::io_calls();
  linux_io::io_calls().write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  auto failure = replace_existing_file((tree / "bin/tarnel").string(), "new program");
  linux_io::io_calls() = saved;
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("writing"), std::string::npos) << *failure;
  EXPECT_EQ(read_file(tree / "bin/tarnel"), "old program");
  EXPECT_EQ(entries(tree / "bin"), 1u);
}

TEST(ReplaceExistingFile, ReplacesOnlyARegularFile) {
  tarnel::testing::TempTree tree;
  tree.write("real", "kept");
  tree.link("bin/link", (tree / "real").string());
  fs::create_directories(tree / "bin/folder");
  for (const char* name : {"bin/link", "bin/folder", "bin/missing"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(replace_existing_file((tree / name).string(), "new"));
  }
  EXPECT_EQ(read_file(tree / "real"), "kept");
  EXPECT_TRUE(fs::is_symlink(tree / "bin/link"));
  EXPECT_EQ(entries(tree / "bin"), 2u);
}

}  // namespace
}  // namespace tarnel::platform
