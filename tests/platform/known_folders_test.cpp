/*
 * Tests how known folders are found from the environment and from the desktop's user-dirs.dirs
 * file. user_profile picks USERPROFILE, then HOME, and treats an empty value like an unset one.
 * user_folder reads the settings file under HOME/.config when XDG_CONFIG_HOME is unset and
 * otherwise falls back to the usual folder names. temp_folder and temp_roots follow TMPDIR,
 * falling back to /tmp.
 */
#include "platform/known_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempTree;

TEST(UserProfile, UserProfileThenHomeAnEmptyOneUnset) {
  struct Case {
    const char* userprofile;
    const char* home;
    std::optional<fs::path> expected;
  };
  // When both variables are set, USERPROFILE wins. An empty or unset USERPROFILE falls through to
  // HOME. When both are empty or unset, the result is no profile at all.
  const Case cases[] = {
      {"/p", "/h", fs::path("/p")}, {"", "/h", fs::path("/h")}, {nullptr, "/h", fs::path("/h")},
      {nullptr, "", std::nullopt},  {"", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userprofile ? c.userprofile : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    // Both ScopedEnv objects are made inside the loop, so each case starts from the values it sets
    // and the environment is restored when the iteration ends.
    ScopedEnv p("USERPROFILE", c.userprofile);
    ScopedEnv h("HOME", c.home);
    EXPECT_EQ(user_profile(), c.expected);
  }
}

TEST(UserFolder, TheDesktopsSettingElseTheUsualName) {
  TempTree tree;
  const fs::path& home = tree.root();
  fs::create_directories(home / ".config");
  struct Case {
    const char* what;
    const char* dirs_file;
    fs::path downloads;
    fs::path desktop;
  };
  // $HOME in a value becomes the profile folder and an absolute value is kept as written; a bare
  // "$HOME/" and an unquoted relative value both fall back to the usual names.
  const Case cases[] = {
      {"no settings", nullptr, home / "Downloads", home / "Desktop"},
      {"renamed under the profile and absolute",
       "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\nXDG_DESKTOP_DIR=\"/srv/desk\"\n",
       home / "Téléchargements", "/srv/desk"},
      {"switched off or malformed", "XDG_DOWNLOAD_DIR=\"$HOME/\"\nXDG_DESKTOP_DIR=relative\n", home / "Downloads",
       home / "Desktop"},
  };
  // With USERPROFILE unset the temp root becomes the profile, and with XDG_CONFIG_HOME unset the
  // settings file is looked for under HOME/.config.
  ScopedEnv p("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home.c_str());
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed before each case so that each one sees no file, or only its own.
    fs::remove(home / ".config" / "user-dirs.dirs");
    if (c.dirs_file) std::ofstream(home / ".config" / "user-dirs.dirs") << c.dirs_file;
    EXPECT_EQ(user_folder(UserFolder::downloads), c.downloads);
    EXPECT_EQ(user_folder(UserFolder::desktop), c.desktop);
    // No case sets a documents line, so the usual name is expected every time.
    EXPECT_EQ(user_folder(UserFolder::documents), home / "Documents");
  }
}

TEST(TempFolder, TmpdirElseTmp) {
  {
    ScopedEnv t("TMPDIR", "/var/scratch");
    EXPECT_EQ(temp_folder(), "/var/scratch");
    // With TMPDIR set, temp_roots lists it first and /var/tmp after it.
    EXPECT_EQ(temp_roots(), (std::vector<fs::path>{"/var/scratch", "/var/tmp"}));
  }
  // An empty TMPDIR counts as unset.
  ScopedEnv t("TMPDIR", "");
  EXPECT_EQ(temp_folder(), "/tmp");
}

}  // namespace
}  // namespace tarnel::platform
