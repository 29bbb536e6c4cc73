/*
 * Checks saving a text into the profile's Downloads folder and the file-name cleaning behind it.
 * Each test builds a TempHome so that HOME alone names a fresh profile. save_to_downloads replies
 * with the saved path as UTF-8 text, or null when nothing was written. Cases cover numbering a
 * taken name, keeping only the last part of the given name, names Windows refuses and byte-exact
 * content. They also cover how the profile is found, making the folder, refusing links, the byte
 * limit on names and revealing a saved file.
 */
#include "opener/downloads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "json/text.h"
#include "opener/opener.h"
#include "platform/path_text.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::opener {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ScopedEnv;
using testing::TempTree;

// A profile of its own with a Downloads folder, named by HOME only.
class TempHome {
 public:
  // Members are built in declaration order, so tree_ exists and HOME points at it before this body
  // makes Downloads.
  TempHome() { fs::create_directory(downloads()); }
  const fs::path& root() const { return tree_.root(); }
  fs::path downloads() const { return root() / "Downloads"; }
  // Each present file holds "old" so that a case can prove saving left it untouched.
  void touch(const std::string& name) const { std::ofstream(downloads() / platform::path_from_utf8(name)) << "old"; }

 private:
  TempTree tree_;
  ScopedEnv profile_{"USERPROFILE", nullptr};
  ScopedEnv config_{"XDG_CONFIG_HOME", nullptr};
  ScopedEnv home_{"HOME", tree_.root()};
};

// The counter goes before the last dot, one past the highest taken: with report.csv and report
// (2).csv taken, the save writes report (3).csv. .env counts as all extension and becomes "
// (2).env". Folders in the name are dropped. A name left empty, a parent step, a bare drive or a
// name with a NUL saves nothing.
TEST(SaveToDownloads, PicksTheFirstFreeName) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::string name;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"counter in parentheses", {"report.csv", "report (2).csv"}, "report.csv", "report (3).csv"},
      {"last dot splits", {"archive.tar.gz"}, "archive.tar.gz", "archive.tar (2).gz"},
      {"no extension", {"notes"}, "notes", "notes (2)"},
      {"only a leading dot", {".env"}, ".env", " (2).env"},
      {"a name beyond ASCII", {}, "Müller €.txt", "Müller €.txt"},
      {"a name beyond ASCII taken", {"Müller €.txt"}, "Müller €.txt", "Müller € (2).txt"},
      {"folders climbing out", {}, "../../evil.txt", "evil.txt"},
      {"backslashes", {}, "..\\..\\evil.txt", "evil.txt"},
      {"a full path", {}, "C:/Windows/evil.txt", "evil.txt"},
      {"trailing separator and dots", {}, "a/b.txt/./", "b.txt"},
      {"empty", {}, "", std::nullopt},
      {"parent only", {}, "..", std::nullopt},
      {"ends in parent", {}, "x/..", std::nullopt},
      {"only a drive", {}, "C:", std::nullopt},
      {"a NUL inside", {}, std::string("a\0b.txt", 7), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh home per case keeps one case's files from taking names in the next.
    TempHome home;
    for (const auto& p : c.present) home.touch(p);
    Json reply = save_to_downloads(c.name, "x;y\r\n");
    if (!c.written) {
      EXPECT_TRUE(reply.is_null());
      // On a null reply the folder holds only the files made beforehand, so nothing was written.
      EXPECT_EQ(std::distance(fs::directory_iterator(home.downloads()), {}), std::ptrdiff_t(c.present.size()));
      continue;
    }
    auto path = home.downloads() / platform::path_from_utf8(*c.written);
    EXPECT_EQ(reply, platform::utf8_from_path(path));
    EXPECT_EQ(read_file(path), "x;y\r\n");
    for (const auto& p : c.present) EXPECT_EQ(read_file(home.downloads() / platform::path_from_utf8(p)), "old");
  }
}

// What Windows refuses in a name is cleaned the same way on every system, so
// a name saves here exactly when, and as, it saves there.
TEST(SaveToDownloads, ANameWindowsRefusesIsCleanedTheSameEverywhere) {
  // 148 two-byte é plus .csv make 300 bytes. The 255-byte limit leaves 251 bytes for the stem, and
  // 125 é (250 bytes) is the most that fits in whole letters. Plain letters keep all 251.
  const std::string e_acute = "\xC3\xA9";
  std::string accents;
  for (int i = 0; i < 148; ++i) accents += e_acute;
  std::string accents_kept;
  for (int i = 0; i < 125; ++i) accents_kept += e_acute;
  struct Case {
    const char* what;
    std::string name;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {"a line break", "stock\nlist.csv", "stock_list.csv"},
      {"a carriage return and a tab", "a\rb\tc.csv", "a_b_c.csv"},
      {"every refused character", "a<b>c:d\"e|f?g*h.txt", "a_b_c_d_e_f_g_h.txt"},
      {"a device name", "CON", "_CON"},
      {"a device name with an extension", "con.txt", "_con.txt"},
      {"a device name with two extensions", "Nul.tar.gz", "_Nul.tar.gz"},
      {"a numbered port", "COM1.csv", "_COM1.csv"},
      {"a numbered printer", "lpt9", "_lpt9"},
      {"a device name with a blank before its dot", "aux .csv", "_aux .csv"},
      {"a device name with a trailing dot", "PRN.", "_PRN"},
      {"a port past nine", "COM10.txt", "COM10.txt"},
      {"a longer name", "CONSOLE.txt", "CONSOLE.txt"},
      {"a trailing dot", "report.csv.", "report.csv"},
      {"trailing blanks", "report.csv  ", "report.csv"},
      {"only dots and blanks", ". . .", std::nullopt},
      {"300 bytes", std::string(296, 'a') + ".csv", std::string(251, 'a') + ".csv"},
      {"300 bytes of two-byte letters", accents + ".csv", accents_kept + ".csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cleaned name is checked directly, then a real save must land under that same name.
    // Refused characters become _. A device name such as CON, COM1 or lpt9 gets a leading _, even
    // with extensions or a blank before its dot. Trailing dots and blanks are dropped first, so
    // PRN. becomes _PRN, while COM10 and CONSOLE stay as they are.
    EXPECT_EQ(download_file_name(c.name), c.written);
    if (!c.written) continue;
    TempHome home;
    Json reply = save_to_downloads(c.name, "x");
    auto path = home.downloads() / platform::path_from_utf8(*c.written);
    EXPECT_EQ(reply, platform::utf8_from_path(path));
    EXPECT_EQ(read_file(path), "x");
  }
}

#ifndef _WIN32  // a symbolic link fixture
// The link dangles, so a check that follows links would call the name free. The save must still
// count it as taken, write report (2).csv and never create the link's target.
TEST(SaveToDownloads, NeverWritesThroughALinkLeftAtTheName) {
  TempHome home;
  fs::path target = home.root() / "victim.txt";
  fs::create_symlink(target, home.downloads() / "report.csv");
  Json reply = save_to_downloads("report.csv", "data");
  EXPECT_EQ(reply, (home.downloads() / "report (2).csv").string());
  EXPECT_FALSE(fs::exists(target));
}
#endif

// A leading byte-order mark and mixed CRLF and LF endings come back unchanged. Empty content still
// makes a file of size zero and gets a string reply.
TEST(SaveToDownloads, ContentIsWrittenByteForByte) {
  TempHome home;
  const std::string content = "\xEF\xBB\xBFname;serial\r\nA;1\n";
  Json reply = save_to_downloads("stock.csv", content);
  ASSERT_TRUE(reply.is_string());
  EXPECT_EQ(read_file(reply.get<std::string>()), content);
  EXPECT_TRUE(save_to_downloads("empty.txt", "").is_string());
  EXPECT_EQ(fs::file_size(home.downloads() / "empty.txt"), 0u);
}

// HOME is tried first, and USERPROFILE only when HOME is unset or empty. With neither there is no
// profile and the reply is null. A missing Downloads folder does not stop the save.
TEST(SaveToDownloads, NeedsAProfile) {
  struct Case {
    const char* what;
    const char* userprofile;
    const char* home;
    bool make_downloads;
    bool saved;
  };
  TempTree profile;
  const fs::path& dir = profile.root();
  const std::string dir_text = testing::utf8_text(dir);
  const Case cases[] = {
      {"neither variable", nullptr, nullptr, false, false},
      {"both empty", "", "", false, false},
      {"empty USERPROFILE, HOME set", "", dir_text.c_str(), true, true},
      {"HOME wins over USERPROFILE", "/nonexistent", dir_text.c_str(), true, true},
      {"empty HOME falls back to USERPROFILE", dir_text.c_str(), "", true, true},
      {"only USERPROFILE", dir_text.c_str(), nullptr, true, true},
      {"no Downloads folder yet", nullptr, dir_text.c_str(), false, true},
  };
  // Unsetting XDG_CONFIG_HOME for every case keeps a configured download place from replacing the
  // profile's Downloads.
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv profile("USERPROFILE", c.userprofile);
    ScopedEnv home("HOME", c.home);
    // Downloads is removed and remade per case, so each case starts from the state it names.
    fs::remove_all(dir / "Downloads");
    if (c.make_downloads) fs::create_directory(dir / "Downloads");
    Json reply = save_to_downloads("a.txt", "x");
    EXPECT_EQ(reply.is_string(), c.saved);
    if (c.saved) {
      EXPECT_EQ(reply, platform::utf8_from_path(dir / "Downloads" / "a.txt"));
    }
    // A case that saves nothing must also leave no a.txt behind.
    EXPECT_FALSE(fs::exists(dir / "Downloads" / "a.txt") && !c.saved);
  }
}

TEST(SaveToDownloads, MakesAMissingDownloadsFolder) {
  TempHome home;
  fs::remove_all(home.downloads());
  Json reply = save_to_downloads("stock.csv", "x");
  EXPECT_EQ(reply, platform::utf8_from_path(home.downloads() / "stock.csv"));
  EXPECT_EQ(read_file(home.downloads() / "stock.csv"), "x");
#ifndef _WIN32  // modes are Linux's own
  // A folder the save makes is open to its owner only, mode 0700.
  EXPECT_EQ(fs::status(home.downloads()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif

  fs::remove_all(home.downloads());
  // A plain file now sits where the folder should be, so the save must fail and leave that file as
  // it was.
  std::ofstream(home.downloads()) << "a file";
  EXPECT_TRUE(save_to_downloads("stock.csv", "x").is_null());
  EXPECT_EQ(read_file(home.downloads()), "a file");
}

#ifndef _WIN32  // a symbolic link fixture
// Downloads is a link to a folder that does not exist. The save must not make that folder through
// the link, and it replies null.
TEST(SaveToDownloads, NeverMakesTheFolderThroughALink) {
  TempHome home;
  fs::remove_all(home.downloads());
  const fs::path elsewhere = home.root() / "elsewhere";
  fs::create_directory_symlink(elsewhere, home.downloads());
  EXPECT_TRUE(save_to_downloads("stock.csv", "x").is_null());
  EXPECT_FALSE(fs::exists(elsewhere));
}
#endif

#ifndef _WIN32  // the desktop's user-dirs file: Windows names the folder by its known folder
// The user-dirs file names $HOME/Files/Downloads, and Files does not exist. Only the last folder
// may be made, so the save fails rather than create Files.
TEST(SaveToDownloads, MakesOnlyTheLastFolderOfAConfiguredPlace) {
  TempHome home;
  fs::create_directories(home.root() / ".config");
  std::ofstream(home.root() / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Files/Downloads\"\n";
  ScopedEnv config("XDG_CONFIG_HOME", home.root() / ".config");
  EXPECT_TRUE(save_to_downloads("a.txt", "x").is_null());
  EXPECT_FALSE(fs::exists(home.root() / "Files"));
}
#endif

// 255 bytes of three-byte letters, then ".csv": cutting it must keep whole letters.
std::string multibyte_name() {
  std::string name;
  for (int i = 0; i < 83; ++i) name += "\u1ea1";
  // ạ is U+1EA1, three bytes: 83 of them are 249 bytes, then 255 − 249 − 4 = 2 b's and .csv make
  // exactly 255.
  return name + std::string(255 - 83 * 3 - 4, 'b') + ".csv";
}

// Each name is already 255 bytes, so the numbered names " (2)" and " (3)" only fit if the stem is
// shortened. The check that valid_utf8 leaves the name unchanged shows the cut kept whole letters.
// A name that is all extension ("." plus 254 e's) must fit too.
TEST(SaveToDownloads, ALongestNameIsNumberedWithinTheNameLimit) {
  TempHome home;
  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"long stem", std::string(251, 'a') + ".csv"},
      {"multi-byte stem", multibyte_name()},
      {"all extension", "." + std::string(254, 'e')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.name.size(), 255u);
    Json first = save_to_downloads(c.name, "1");
    ASSERT_TRUE(first.is_string());
    // Two more saves of the same name must give two distinct files, each with its own content.
    for (const char* content : {"2", "3"}) {
      Json next = save_to_downloads(c.name, content);
      ASSERT_TRUE(next.is_string());
      auto saved = platform::path_from_utf8(next.get<std::string>());
      auto file = platform::utf8_from_path(saved.filename());
      EXPECT_LE(file.size(), kMaxNameBytes);
      EXPECT_EQ(text::valid_utf8(file), file);
      EXPECT_EQ(read_file(saved), content);
    }
  }
}

#ifndef _WIN32  // the file manager over D-Bus: under Wine the real explorer would start and stay
TEST(SaveToDownloads, ASavedFileCanBeRevealed) {
  TempHome home;
  testing::FakePrograms fakes;
  // The fake gdbus answers "()", so reveal_file gets a reply for the path the save returned.
  fakes.respond("gdbus", "", "()\n");
  Json path = save_to_downloads("report.csv", "x");
  ASSERT_TRUE(path.is_string());
  EXPECT_EQ(reveal_file(path.get<std::string>()), true);
}
#endif

}  // namespace
}  // namespace tarnel::opener
