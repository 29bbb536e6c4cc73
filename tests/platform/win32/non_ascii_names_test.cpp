/*
 * Checks that names with non-ASCII characters survive both saving a report to Downloads and
 * reporting large files. Results are compared against the names the system lists through its
 * wide-character calls. names_in gathers a folder's entries as UTF-8.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "inspect/storage_walk.h"
#include "opener/downloads.h"
#include "opener/opener.h"
#include "platform/path_text.h"
#include "platform/windows/wide.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempTree;

// The names in a folder as the system spells them, in UTF-8.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> out;
  WIN32_FIND_DATAW found;
  HANDLE h = ::FindFirstFileW((folder / L"*").c_str(), &found);
  // A folder that cannot be listed gives an empty set.
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    std::wstring name = found.cFileName;
    // The . and .. entries are skipped, and every other name is narrowed to UTF-8.
    if (name != L"." && name != L"..") out.insert(windows::narrow(name));
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
  return out;
}

TEST(Win32NonAsciiNames, ASavedReportKeepsItsNameAndIsNeverOverwritten) {
  TempTree t;
  const fs::path profile = t.root() / path_from_utf8("Jürgen Ø");
  fs::create_directories(profile / "Downloads");
  // HOME is given no value, so only USERPROFILE decides the profile and its Downloads folder.
  ScopedEnv home("HOME", nullptr);
  ScopedEnv user("USERPROFILE", profile);
  Json first = opener::save_to_downloads("Müller €.txt", "first");
  // The ../ must not lead out of Downloads. Because the name is already taken, the second save
  // gets a (2) before the extension.
  Json second = opener::save_to_downloads("../Müller €.txt", "second");
  EXPECT_EQ(names_in(profile / "Downloads"), (std::set<std::string>{"Müller €.txt", "Müller € (2).txt"}));
  const std::string folder = utf8_from_path(profile / "Downloads");
  // The JSON result is the full saved path, joined with backslashes.
  EXPECT_EQ(first, folder + "\\Müller €.txt");
  EXPECT_EQ(second, folder + "\\Müller € (2).txt");
  EXPECT_EQ(testing::read_file(path_from_utf8(first.get<std::string>())), "first");
  EXPECT_EQ(testing::read_file(path_from_utf8(second.get<std::string>())), "second");
  // The answered path is one the reveal command takes, in any spelling of its drive and separators.
  const std::string path = first.get<std::string>();
  EXPECT_EQ(opener::revealable_path(path), path);
  std::string spelled = path;
  // ORing with 0x20 lowers an ASCII drive letter, so C becomes c.
  spelled[0] = static_cast<char>(spelled[0] | 0x20);
  for (auto& c : spelled)
    if (c == '\\') c = '/';
  EXPECT_TRUE(opener::revealable_path(spelled));
}

TEST(Win32NonAsciiNames, ALargeFileIsReportedByItsOwnName) {
  TempTree t;
  const fs::path folder = t.root() / path_from_utf8("Ärger");
  // A sparse file of exactly the large-file size, placed in a non-ASCII folder and named relative
  // to the tree root.
  t.sparse_file(fs::relative(folder / path_from_utf8("€ film.mkv"), t.root()), inspect::kLargeFileBytes);
  std::vector<inspect::StorageCategory> categories;
  std::vector<inspect::LargeFile> large;
  inspect::walk_folder(categories, "downloads", {t.root()}, std::chrono::seconds(5), true, large);
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(large[0].name, "€ film.mkv");
  // The reported path is the folder in UTF-8 joined to the name with a backslash.
  EXPECT_EQ(large[0].path, utf8_from_path(folder) + "\\€ film.mkv");
}

}  // namespace
}  // namespace tarnel::platform
