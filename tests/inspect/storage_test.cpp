/*
 * Tests the storage scan. walk_folder adds the file sizes under a category's roots into one
 * category and can also gather large files. keep_largest trims that list, and parse_trash_bytes
 * reads the number printed by the recycle bin query. pick_system_disk chooses the disk whose
 * totals are reported, and scan_storage puts these together into one JSON record. Every
 * walk_folder call appends exactly one category and adds to the large-file vector passed in, so
 * several calls share that one list. TempTree builds the folders, and FakePrograms supplies the
 * PowerShell answer for each case.
 */
#include "inspect/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "json/reply_text.h"
#include "platform/powershell_call.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::inspect {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempTree;

// Symbolic links are made on Linux only: Windows needs a right for them
// that a shop's account does not have.
TEST(WalkFolder, CountsFilesAndListsTheLargeOnes) {
  TempTree t;
  // A file of exactly kLargeFileBytes counts as large and one byte less does not, so the threshold
  // is inclusive. The expected count of 2 is exact.iso plus the nested big.mkv.
  t.sparse_file("docs/exact.iso", kLargeFileBytes);
  t.sparse_file("docs/just-below.iso", kLargeFileBytes - 1);
  t.sparse_file("docs/deep/er/big.mkv", 400'000'000);
  t.sparse_file("docs/small.txt", 10);
  // This file lies outside docs and is reachable only through the links made below, so its
  // 500'000'000 bytes must never show up in a docs total.
  t.sparse_file("outside/huge.bin", 500'000'000);
  // The total includes the file under deep/er, so the walk goes down through every level below the
  // root.
  std::uint64_t docs_bytes = kLargeFileBytes + (kLargeFileBytes - 1) + 400'000'000 + 10;

  struct Case {
    const char* what;
    std::vector<fs::path> roots;
    bool collect;
    std::uint64_t bytes;
    std::size_t large;
  };
  // These cases show that large files are listed only when collect is true. A missing root and an
  // empty path add zero bytes and do not mark the category partial. The same root given twice is
  // walked twice and counted twice.
  std::vector<Case> cases = {
      {"files below the root, large ones listed", {t.root() / "docs"}, true, docs_bytes, 2},
      {"no large files unless asked", {t.root() / "docs"}, false, docs_bytes, 0},
      {"missing and empty roots add nothing", {t.root() / "missing", fs::path()}, true, 0, 0},
      {"roots are not compared", {t.root() / "docs", t.root() / "docs"}, false, 2 * docs_bytes, 0},
  };
#ifndef _WIN32
  // A link to a folder and a link to a file inside the root are skipped, so the expected totals
  // stay docs_bytes with 2 large files. A root that is itself a link is still followed.
  fs::create_symlink(t.root() / "outside", t.root() / "docs" / "linked-folder");
  fs::create_symlink(t.root() / "outside/huge.bin", t.root() / "docs" / "linked-file");
  fs::create_symlink(t.root() / "docs", t.root() / "docs-link");
  cases.push_back({"links inside are skipped", {t.root() / "docs"}, true, docs_bytes, 2});
  cases.push_back({"a root that is a link is walked", {t.root() / "docs-link"}, true, docs_bytes, 2});
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StorageCategory> categories;
    std::vector<LargeFile> large;
    // A 10s budget is ample for these few files, so partial is expected false in every case.
    walk_folder(categories, "documents", c.roots, 10s, c.collect, large);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].id, "documents");
    EXPECT_EQ(categories[0].bytes, c.bytes);
    EXPECT_FALSE(categories[0].partial);
    EXPECT_EQ(large.size(), c.large);
  }
}

TEST(WalkFolder, ALargeFileCarriesItsPathNameAndTime) {
  TempTree t;
  auto recent = t.sparse_file("docs/recent.iso", kLargeFileBytes);
  // Sets a fixed count of seconds since the epoch, and modified is expected to equal that same
  // count.
  fs::last_write_time(recent, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(1'700'000'000s)));
  std::size_t files = 1;
#ifndef _WIN32  // the C library on Windows sets no file time before 1970
  auto old = t.sparse_file("docs/old.iso", kLargeFileBytes);
  // One hour before the epoch; the record is expected to carry no modified time for it.
  fs::last_write_time(old, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(-3600s)));
  files = 2;
#endif
  std::vector<StorageCategory> categories;
  std::vector<LargeFile> large;
  walk_folder(categories, "downloads", {t.root() / "docs"}, 10s, true, large);
  ASSERT_EQ(large.size(), files);
  for (const auto& f : large) {
    SCOPED_TRACE(f.name);
    // path holds the full path under the walked root, and name holds only the last part.
    EXPECT_EQ(fs::path(f.path), t.root() / "docs" / f.name);
    if (f.name == "old.iso") {
      EXPECT_FALSE(f.modified) << "before 1970";
    }
    if (f.name == "recent.iso") {
      EXPECT_EQ(f.modified, 1'700'000'000);
    }
  }
}

TEST(WalkFolder, ABudgetThatRunsOutMarksTheCategoryPartial) {
  TempTree t;
  t.sparse_file("a/x.bin", 100);
  t.sparse_file("b/y.bin", 100);
  std::vector<StorageCategory> categories;
  std::vector<LargeFile> large;
  // With a zero budget, the walk of the first root already runs out. The category is marked
  // partial with 0 bytes, and root b adds nothing because the budget covers all roots of one call.
  walk_folder(categories, "apps", {t.root() / "a", t.root() / "b"}, 0s, false, large);
  // A separate call gets a fresh budget, so b's 100 bytes are counted and partial stays false.
  walk_folder(categories, "temp", {t.root() / "b"}, 10s, false, large);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_TRUE(categories[0].partial);
  EXPECT_EQ(categories[0].bytes, 0u) << "the second root gets no fresh budget";
  EXPECT_FALSE(categories[1].partial) << "the next category has its own budget";
  EXPECT_EQ(categories[1].bytes, 100u);
}

TEST(KeepLargest, KeepsTwentyLargestInTheOrderFound) {
  std::vector<LargeFile> files;
  // Sizes are 1000 + i % 7 for i from 0 to 20. Size 1006 comes from p6, p13 and p20, and size 1000
  // from p0, p7 and p14. Cutting 21 files to 20 drops p14, leaving largest first with ties in the
  // order found, so p7 ends the list.
  for (int i = 0; i < 21; ++i) files.push_back({"p" + std::to_string(i), "n", 1000u + static_cast<unsigned>(i % 7), {}});
  keep_largest(files);
  ASSERT_EQ(files.size(), 20u);
  EXPECT_EQ(files.front().path, "p6");
  EXPECT_EQ(files[1].path, "p13") << "equal sizes keep the order found";
  EXPECT_EQ(files[2].path, "p20");
  EXPECT_EQ(files.back().path, "p7") << "one of the three smallest is dropped, the last found";
}

TEST(ParseTrashBytes, ReadsTheQuerysNumber) {
  struct Case {
    const char* output;
    std::optional<std::uint64_t> bytes;
  };
  // Blanks and line ends around the number are ignored, exponents are read, and fractions are cut
  // (42.9 gives 42). Negatives and NaN give 0, infinity and overflow give UINT64_MAX, and
  // underflow gives 0. Empty text, trailing units, hex and a doubled sign give no value.
  const Case cases[] = {
      {"123456\r\n", 123456},
      {"  1.5E3 ", 1500},
      {"+42.9", 42},
      {"-5", 0},
      {"NaN", 0},
      {"infinity", UINT64_MAX},
      {"1e400", UINT64_MAX},
      {"1e-400", 0},
      {"", std::nullopt},
      {"12 MB", std::nullopt},
      {"0x10", std::nullopt},
      {"+-1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(parse_trash_bytes(c.output), c.bytes);
  }
}

TEST(PickSystemDisk, TheRootElseTheLargest) {
  // Only the mount and total_bytes decide the choice; available is filled in only so the disk is
  // complete.
  auto disk = [](const char* mount, std::uint64_t total) {
    platform::Disk d;
    d.mount = mount;
    d.total_bytes = total;
    d.available_bytes = total / 2;
    return d;
  };
  struct Case {
    const char* what;
    std::vector<platform::Disk> disks;
    std::optional<std::string> mount;
  };
  // A root mount or a drive letter wins even against a larger disk. Otherwise the largest total
  // wins, with the later disk taking a tie, and an empty list gives nothing.
  const Case cases[] = {
      {"the root", {disk("/data", 900), disk("/", 100)}, "/"},
      {"the system drive letter", {disk("/data", 900), disk("c:\\", 100)}, "c:\\"},
      {"the largest, the last of equals", {disk("/a", 500), disk("/b", 900), disk("/c", 900)}, "/c"},
      {"none", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = pick_system_disk(c.disks);
    EXPECT_EQ(d ? std::optional(d->mount) : std::nullopt, c.mount);
  }
}

TEST(ScanStorage, AnswersTheCategoriesTheTrashAndTheDisk) {
  TempTree t;
  t.sparse_file("dl/movie.mkv", 400'000'000);
  t.sparse_file("docs/notes.txt", 5);
  t.sparse_file("progs/tool", 7);
  // Five categories in a fixed order: temp has no roots, and desktop's root does not exist. Only
  // downloads, desktop and documents collect large files.
  std::vector<CategoryFolders> folders = {
      {"apps", {t.root() / "progs"}, 10s, false},
      {"temp", {}, 5s, false},
      {"downloads", {t.root() / "dl"}, 6s, true},
      {"desktop", {t.root() / "missing"}, 4s, true},
      {"documents", {t.root() / "docs"}, 8s, true},
  };
  // The disks come from a callable, and the record's total and free bytes come from the disk it
  // returns, here the single root mount.
  auto disks = [] {
    platform::Disk d;
    d.mount = "/";
    d.total_bytes = 1000;
    d.available_bytes = 400;
    return std::vector{d};
  };
  struct Case {
    const char* what;
    std::optional<std::string> trash_output;
    std::size_t categories;
  };
  // A sixth trash category is added only when the PowerShell answer reads as a number. With no
  // PowerShell or an unreadable answer, the five folder categories remain.
  const Case cases[] = {{"recycle bin read", "2048\r\n", 6}, {"no PowerShell", std::nullopt, 5}, {"not a number", "x", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakePrograms fakes;
    if (c.trash_output) fakes.respond("powershell", "NameSpace(10)", *c.trash_output);
    auto scan = Json(scan_storage(folders, disks));
    EXPECT_EQ(scan["total_bytes"], 1000);
    EXPECT_EQ(scan["free_bytes"], 400);
    ASSERT_EQ(scan["categories"].size(), c.categories);
    // Each category is written as id, bytes and partial in that order. apps counts only the 7-byte
    // tool.
    EXPECT_EQ(json::reply_text(scan["categories"][0]), R"({"id":"apps","bytes":7,"partial":false})");
    EXPECT_EQ(scan["categories"][2]["bytes"], 400'000'000);
    if (c.categories == 6) {
      EXPECT_EQ(json::reply_text(scan["categories"][5]), R"({"id":"trash","bytes":2048,"partial":false})");
    }
    // Large files from every category go into one list. Only movie.mkv reaches the threshold,
    // since notes.txt is small and apps does not collect.
    ASSERT_EQ(scan["large_files"].size(), 1u);
    EXPECT_EQ(scan["large_files"][0]["name"], "movie.mkv");
  }
}

TEST(ScanStorage, TheRecycleBinQueryIsTheShortFormWithItsLimit) {
  testing::FakePrograms fakes;
  fakes.respond("powershell", "NameSpace(10)", "0");
  // With no categories and no disks, the recycle bin query still runs exactly once.
  scan_storage({}, [] { return std::vector<platform::Disk>{}; });
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 3u);
  EXPECT_EQ(calls[0][0], "-NoProfile");
  EXPECT_EQ(calls[0][1], "-Command");
  // The command is kUtf8OutputLine followed by kRecycleBinScript, passed after -NoProfile and
  // -Command as three separate arguments.
  EXPECT_EQ(calls[0][2], std::string(platform::kUtf8OutputLine) + kRecycleBinScript);
  // Pins the script's length so that any edit to it fails here.
  EXPECT_EQ(std::string(kRecycleBinScript).size(), 121u);
}

TEST(StorageScan, TheFailureRecordIsEmpty) {
  // The failure record has zero totals, empty lists and ms 0, with its members in this fixed
  // order.
  EXPECT_EQ(json::reply_text(storage_scan_fallback()),
            R"({"total_bytes":0,"free_bytes":0,"categories":[],"large_files":[],"ms":0})");
}

}  // namespace
}  // namespace tarnel::inspect
