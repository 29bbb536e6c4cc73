/*
 * Checks where the user profile comes from, where the shell's user folders sit for the real
 * profile and for another one, and what the temp and program roots hold. Profile variables are set
 * or cleared for one scope at a time.
 */
#include "platform/known_folders.h"

#include <gtest/gtest.h>

#include "platform/path_text.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempTree;

TEST(Win32KnownFolders, ProfileVariablesInTheirOrder) {
  TempTree t;
  // A space and a non-ASCII letter in the name check the path conversion.
  fs::path profile = t.root() / path_from_utf8("Profil Müller");
  fs::create_directories(profile);
  {
    ScopedEnv user("USERPROFILE", profile);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(user_profile(), profile);
    // user_profile follows USERPROFILE alone, while home_first_profile prefers HOME whenever HOME
    // has a value.
    EXPECT_EQ(home_first_profile(), profile);
  }
  {
    ScopedEnv user("USERPROFILE", profile);
    ScopedEnv home("HOME", t.root());
    EXPECT_EQ(user_profile(), profile);
    EXPECT_EQ(home_first_profile(), t.root());
  }
  {
    ScopedEnv user("USERPROFILE", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(user_profile(), std::nullopt);
    // With neither variable set, the documents folder is the bare relative name Documents.
    EXPECT_EQ(user_folder(UserFolder::documents), fs::path("Documents"));
  }
}

TEST(Win32KnownFolders, TheShellsFolderWhereItBelongsToTheProfile) {
  TempTree t;
  // A profile the shell knows nothing of: the usual names under it.
  EXPECT_EQ(user_folder(UserFolder::downloads, t.root()), t.root() / "Downloads");
  EXPECT_EQ(user_folder(UserFolder::desktop, t.root()), t.root() / "Desktop");
  // The real profile: the shell's own answer, which lies under it.
  auto profile = user_profile();
  ASSERT_TRUE(profile);
  auto documents = user_folder(UserFolder::documents, *profile);
  EXPECT_TRUE(documents.is_absolute());
  // rfind at position 0 checks that the documents path begins with the profile path.
  EXPECT_EQ(utf8_from_path(documents).rfind(utf8_from_path(*profile), 0), 0u);
}

TEST(Win32KnownFolders, TemporaryAndProgramRoots) {
  EXPECT_TRUE(temp_folder().is_absolute());
  auto temps = temp_roots();
  ASSERT_EQ(temps.size(), 2u);
  // The second temp root is the system temp folder at a fixed path.
  EXPECT_EQ(temps[1], fs::path("C:\\Windows\\Temp"));
  {
    ScopedEnv temp("TEMP", nullptr);
    // Without TEMP, the first root is an empty path.
    EXPECT_EQ(temp_roots()[0], fs::path());
  }
  auto programs = program_roots();
  ASSERT_EQ(programs.size(), 2u);
  // The first program root must not be empty.
  EXPECT_FALSE(programs[0].empty());
}

}  // namespace
}  // namespace tarnel::platform
