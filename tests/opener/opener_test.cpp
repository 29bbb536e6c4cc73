/*
 * Checks open_system and reveal_file against fake programs that stand in for gio, xdg-open and
 * gdbus and record the arguments they get. open_system turns a target word into an address for the
 * desktop opener. It opens nothing for words it has no equivalent for. reveal_file works only on
 * an existing file inside the profile and asks the file manager over D-Bus to select it. When that
 * fails, it opens the file's folder instead.
 */
#include "opener/opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "support/until.h"

namespace tarnel::opener {
namespace {

namespace fs = std::filesystem;
using testing::FakePrograms;
using testing::ScopedEnv;
using testing::TempTree;

#ifndef _WIN32  // the desktop's opener (xdg-open, gio): Windows' has its own tests
// The opener is started without waiting: wait for its call to be recorded.
std::vector<std::vector<std::string>> calls_soon(const FakePrograms& fakes, const std::string& program,
                                                  std::size_t expected) {
  // With expected 0 the condition already holds, so the calls are read at once rather than after
  // two seconds.
  testing::until([&] { return fakes.calls(program).size() >= expected; }, std::chrono::seconds(2));
  return fakes.calls(program);
}

// Targets are matched exactly, so "Apps" and "trash " open nothing. apps opens only where
// /usr/share/applications exists, and startup opens the autostart folder under HOME's .config.
TEST(OpenSystem, OpensTheNearestEquivalentOrNothing) {
  TempTree home;
  fs::create_directories(home.root() / ".config" / "autostart");
  ScopedEnv profile("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home.root());
  struct Case {
    std::string target;
    std::optional<std::string> address;
  };
  const Case cases[] = {
      {"trash", "trash:///"},
      {"startup", "file://" + (home.root() / ".config" / "autostart").string()},
      {"apps", fs::is_directory("/usr/share/applications") ? std::optional<std::string>("file:///usr/share/applications")
                                                           : std::nullopt},
      {"storage", std::nullopt},
      {"workaccess", std::nullopt},
      {"devicemgmt", std::nullopt},
      {"Apps", std::nullopt},
      {"trash ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // Fresh fakes per case, so each case sees only its own calls.
    FakePrograms fakes;
    fakes.respond("gio", "", "");
    EXPECT_EQ(open_system(c.target), c.address.has_value());
    auto calls = calls_soon(fakes, "gio", c.address ? 1 : 0);
    if (!c.address) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"open", *c.address}));
  }
}

// xdg-open gets the address as its one argument, without gio's "open" word.
TEST(OpenSystem, FallsBackToXdgOpenAndFailsWithoutAnOpener) {
  FakePrograms fakes;
  EXPECT_EQ(open_system("trash"), false);
  fakes.respond("xdg-open", "", "");
  EXPECT_EQ(open_system("trash"), true);
  EXPECT_EQ(calls_soon(fakes, "xdg-open", 1), (std::vector<std::vector<std::string>>{{"trash:///"}}));
}
#endif

// HOME points at a tree with no .config/autostart, so startup opens nothing even though gio
// answers.
TEST(OpenSystem, ARemovedStartupFolderOpensNothing) {
  TempTree home;
  ScopedEnv profile("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home.root());
  FakePrograms fakes;
  fakes.respond("gio", "", "");
  EXPECT_EQ(open_system("startup"), false);
}

#ifndef _WIN32  // the file manager over D-Bus: Windows' reveal has its own tests
// Paths are judged after resolving links. A link inside the profile that points out is refused,
// and homeother, which merely starts with the profile's name, is outside. A .. step is refused
// even when it climbs back in, while extra separators and . steps are accepted. Relative, empty
// and missing paths reveal nothing.
TEST(RevealFile, OnlyExistingFilesInsideTheProfile) {
  TempTree tree;
  fs::path home = tree.root() / "home";
  fs::create_directories(home / "Downloads");
  fs::create_directories(tree.root() / "homeother");
  std::ofstream(home / "Downloads" / "r.csv") << "x";
  std::ofstream(tree.root() / "homeother" / "o.txt") << "x";
  std::ofstream(tree.root() / "outside.txt") << "x";
  fs::create_symlink(tree.root() / "outside.txt", home / "link.txt");
  ScopedEnv profile("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home);
  struct Case {
    const char* what;
    std::string path;
    bool revealed;
  };
  const Case cases[] = {
      {"inside", (home / "Downloads" / "r.csv").string(), true},
      {"repeated separators and dots", home.string() + "//Downloads/./r.csv", true},
      {"outside", (tree.root() / "outside.txt").string(), false},
      {"a folder whose name starts like the profile", (tree.root() / "homeother" / "o.txt").string(), false},
      {"climbing out", (home / ".." / "outside.txt").string(), false},
      {"climbing out and back", (home / ".." / "home" / "Downloads" / "r.csv").string(), false},
      {"a link inside pointing out", (home / "link.txt").string(), false},
      {"missing", (home / "Downloads" / "nope.csv").string(), false},
      {"relative", "Downloads/r.csv", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakePrograms fakes;
    fakes.respond("gdbus", "", "()\n");
    EXPECT_EQ(reveal_file(c.path), c.revealed);
    auto calls = fakes.calls("gdbus");
    // A reveal makes exactly one gdbus call; a refused path makes none.
    EXPECT_EQ(calls.size(), c.revealed ? 1u : 0u);
  }
}

TEST(RevealFile, AsksTheFileManagerToSelectTheFile) {
  TempTree home;
  fs::path file = home.root() / "it's [a] file.csv";
  std::ofstream(file) << "x";
  ScopedEnv profile("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home.root());
  FakePrograms fakes;
  fakes.respond("gdbus", "", "()\n");
  ASSERT_EQ(reveal_file(file.string()), true);
  auto calls = fakes.calls("gdbus");
  ASSERT_EQ(calls.size(), 1u);
  // The URI carries the resolved path, so the expected text uses the canonical root. The quote,
  // blanks and brackets of the name are percent-encoded as %27, %20, %5B and %5D. The last
  // argument '' is an empty startup id.
  auto canonical = fs::canonical(home.root()).string();
  EXPECT_EQ(calls[0], (std::vector<std::string>{
                          "call", "--session", "--timeout", "5", "--dest", "org.freedesktop.FileManager1",
                          "--object-path", "/org/freedesktop/FileManager1", "--method",
                          "org.freedesktop.FileManager1.ShowItems",
                          "['file://" + canonical + "/it%27s%20%5Ba%5D%20file.csv']", "''"}));
}

TEST(RevealFile, WithoutTheFileManagerServiceOpensTheFolder) {
  TempTree home;
  std::ofstream(home.root() / "r.csv") << "x";
  ScopedEnv profile("USERPROFILE", nullptr);
  ScopedEnv h("HOME", home.root());
  FakePrograms fakes;
  // gdbus is made to fail here with exit code 1. reveal_file then opens the file's folder with gio
  // and still reports true.
  fakes.respond("gdbus", "no-such-word", "", 1);
  fakes.respond("gio", "", "");
  EXPECT_EQ(reveal_file((home.root() / "r.csv").string()), true);
  auto calls = calls_soon(fakes, "gio", 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"open", "file://" + fs::canonical(home.root()).string()}));
}
#endif

// Empty HOME and USERPROFILE leave no profile, so even an existing file is refused before gdbus is
// called.
TEST(RevealFile, WithoutAProfileRevealsNothing) {
  TempTree home;
  std::ofstream(home.root() / "r.csv") << "x";
  ScopedEnv profile("USERPROFILE", "");
  ScopedEnv h("HOME", "");
  FakePrograms fakes;
  fakes.respond("gdbus", "", "()\n");
  EXPECT_EQ(reveal_file((home.root() / "r.csv").string()), false);
  EXPECT_TRUE(fakes.calls("gdbus").empty());
}

}  // namespace
}  // namespace tarnel::opener
