/*
 * Sums file sizes under a category's roots, using an explicit stack of folders instead of
 * recursion. A single deadline, shared by all of the category's roots, stops the walk when it
 * passes. walk_folder skips empty or missing roots and merges each root's bytes and partial flag
 * into one StorageCategory. walk_root pushes subfolders and counts files as platform::list_folder
 * reports them, recording files of at least kLargeFileBytes when asked. keep_largest then orders
 * and trims the recorded files.
 */
#include "inspect/storage_walk.h"

#include <algorithm>

#include "json/text.h"
#include "platform/folder_entries.h"
#include "platform/path_text.h"

namespace tarnel::inspect {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

std::optional<std::int64_t> unix_seconds(fs::file_time_type t) {
  // Converts from the file clock to the system clock and floors to whole seconds, so a time even
  // half a second before 1970 floors to -1 and gives nothing.
  auto secs = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(t));
  auto count = secs.time_since_epoch().count();
  if (count < 0) return std::nullopt;
  return count;
}

LargeFile large_file(const fs::path& path, std::uint64_t bytes) {
  LargeFile f{platform::utf8_from_path(path), platform::utf8_from_path(path.filename()), bytes, std::nullopt};
  std::error_code ec;
  // A failed time read leaves modified empty but still keeps the file.
  auto t = fs::last_write_time(path, ec);
  if (!ec) f.modified = unix_seconds(t);
  return f;
}

struct RootWalk {
  std::uint64_t bytes = 0;
  bool partial = false;
};

RootWalk walk_root(const fs::path& root, Clock::time_point deadline, bool collect_large,
                   std::vector<LargeFile>& large_files) {
  RootWalk walk;
  std::vector<fs::path> stack{root};
  while (!stack.empty()) {
    // The deadline is checked only before each folder is listed; on expiry the bytes counted so
    // far are returned, marked partial.
    if (Clock::now() > deadline) {
      walk.partial = true;
      return walk;
    }
    // Taking from the back makes the walk depth-first; the order does not change the sum.
    fs::path folder = std::move(stack.back());
    stack.pop_back();
    bool listed = platform::list_folder(folder, [&](const platform::FolderEntry& entry) {
      // Only folder entries are pushed and only file entries counted; every other kind is skipped.
      if (entry.kind == platform::EntryKind::folder) {
        stack.push_back(folder / entry.name);
        return;
      }
      if (entry.kind != platform::EntryKind::file) return;
      walk.bytes += entry.bytes;
      // A file of exactly 314,572,800 bytes counts as large.
      if (collect_large && entry.bytes >= kLargeFileBytes)
        large_files.push_back(large_file(folder / entry.name, entry.bytes));
    });
    // Only a failure to list the root itself marks partial; subfolders that cannot be listed are
    // passed over.
    if (!listed && folder == root) walk.partial = true;
  }
  return walk;
}

}  // namespace

void walk_folder(std::vector<StorageCategory>& categories, const std::string& id,
                 const std::vector<fs::path>& roots, Clock::duration budget, bool collect_large,
                 std::vector<LargeFile>& large_files) {
  // All roots share this deadline, so time spent on an early root shortens the later ones; the two
  // or more "apps" roots share 10 seconds.
  const auto deadline = Clock::now() + budget;
  StorageCategory category{id, 0, false};
  for (const auto& root : roots) {
    std::error_code ec;
    if (root.empty()) continue;
    auto status = fs::status(root, ec);
    // A status error or a missing root is skipped without marking the category partial.
    if (ec || !fs::exists(status)) continue;
    auto walk = walk_root(root, deadline, collect_large, large_files);
    category.bytes += walk.bytes;
    category.partial = category.partial || walk.partial;
  }
  categories.push_back(std::move(category));
}

void keep_largest(std::vector<LargeFile>& files) {
  std::stable_sort(files.begin(), files.end(),
                   [](const LargeFile& a, const LargeFile& b) { return a.bytes > b.bytes; });
  // The stable sort keeps discovery order among equal sizes; with 25 files, the 20 largest remain.
  if (files.size() > 20) files.resize(20);
}

}  // namespace tarnel::inspect
