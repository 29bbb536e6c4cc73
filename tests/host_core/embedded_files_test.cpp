/*
 * Checks the embedded file table against the built folder given by dist_dir(). Every entry must
 * decompress to the bytes of its file on disk, and the table's paths must equal the folder's
 * regular files, each with a leading '/' and forward slashes. find_embedded must match exact paths
 * only, and decompress must refuse an entry whose stream or recorded size is wrong.
 */
#include "host_core/embedded_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/fake_programs.h"

namespace tarnel::host {
namespace {

namespace fs = std::filesystem;

const fs::path kDist = tarnel::testing::dist_dir();

using tarnel::testing::read_file;

TEST(EmbeddedFiles, EveryEntryDecompressesToItsFile) {
  auto table = embedded_files();
  ASSERT_FALSE(table.empty());
  for (const auto& file : table) {
    SCOPED_TRACE(std::string(file.path));
    auto bytes = decompress(file);
    ASSERT_TRUE(bytes.has_value());
    // substr(1) drops the leading '/'; otherwise the rooted path would replace kDist when joined.
    // For example "/assets/a.js" becomes kDist / "assets/a.js".
    EXPECT_EQ(*bytes, read_file(kDist / fs::path(std::string(file.path.substr(1)))));
  }
}

TEST(EmbeddedFiles, HoldsExactlyTheFilesOfTheFolder) {
  std::set<std::string> on_disk;
  for (const auto& e : fs::recursive_directory_iterator(kDist))
    if (e.is_regular_file()) on_disk.insert("/" + fs::relative(e.path(), kDist).generic_string());
  std::set<std::string> embedded;
  for (const auto& f : embedded_files()) embedded.insert(std::string(f.path));
  EXPECT_EQ(embedded, on_disk);
  EXPECT_TRUE(embedded.count("/index.html"));
}

TEST(EmbeddedFiles, LookupIsByExactPath) {
  auto table = embedded_files();
  // Compares addresses, so the lookup must return a pointer to the table's own entry.
  for (const auto& file : table) EXPECT_EQ(find_embedded(table, file.path), &file) << file.path;
  const char* absent[] = {"", "/", "index.html", "/INDEX.HTML", "/index.html/", "/index.htm", "/assets", "/nope.js"};
  for (const char* path : absent) EXPECT_EQ(find_embedded(table, path), nullptr) << path;
}

TEST(EmbeddedFiles, DamagedEntriesGiveNothing) {
  const EmbeddedFile* index = find_embedded(embedded_files(), "/index.html");
  ASSERT_NE(index, nullptr);
  // Ensures size - 1 stays above zero, so the too-small case is not simply the empty file.
  ASSERT_GT(index->size, 1u);
  struct Case {
    const char* what;
    EmbeddedFile file;
  } cases[] = {
      {"recorded size too small", {index->path, index->mime, index->brotli, index->size - 1}},
      {"recorded size too large", {index->path, index->mime, index->brotli, index->size + 1}},
      {"stream cut short", {index->path, index->mime, index->brotli.first(index->brotli.size() / 2), index->size}},
      {"no stream at all", {index->path, index->mime, {}, index->size}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A decoded length that differs from the recorded size in either direction, a halved stream or
    // no stream at all must each give nullopt.
    EXPECT_FALSE(decompress(c.file).has_value());
  }
}

}  // namespace
}  // namespace tarnel::host
