/*
 * Measures disk usage in one pass. scan_storage walks each category's roots under that category's
 * own time budget. It adds the recycle bin as a "trash" category when the shell query answers,
 * keeps the twenty largest files found, and takes total and free bytes from the chosen system
 * disk. The disk list comes through a DiskLister, which storage_scan backs with
 * platform::read_disks. The fallback answers a scan of zeros with empty lists.
 */
#include "inspect/storage.h"

#include <cmath>

#include "core/runners.h"
#include "json/numbers.h"
#include "json/text.h"
#include "platform/known_folders.h"

namespace tarnel::inspect {

using Clock = std::chrono::steady_clock;

// The cast writes the sum in the invariant culture; printed as it is, it
// would follow the system's.
const char* const kRecycleBinScript =
    "$s=(New-Object -ComObject Shell.Application).NameSpace(10); [string]($s.Items() | Measure-Object -Property Size "
    "-Sum).Sum";

std::optional<std::uint64_t> recycle_bin_bytes() {
  // The query gets up to 20 seconds. With no output, the "trash" category is left out of the scan
  // entirely.
  auto out = core::run_with_timeout(core::kPowershell, core::powershell_short(kRecycleBinScript), 20);
  if (!out) return std::nullopt;
  return parse_trash_bytes(*out);
}

std::vector<CategoryFolders> storage_categories() {
  using platform::UserFolder;
  using std::chrono::seconds;
  // This order is the order of the categories in the scan. Budgets are 10, 5, 6, 4 and 8 seconds,
  // each starting when that category's walk begins. Only the three user folders collect large
  // files.
  return {
      {"apps", platform::program_roots(), seconds(10), false},
      {"temp", platform::temp_roots(), seconds(5), false},
      {"downloads", {platform::user_folder(UserFolder::downloads)}, seconds(6), true},
      {"desktop", {platform::user_folder(UserFolder::desktop)}, seconds(4), true},
      {"documents", {platform::user_folder(UserFolder::documents)}, seconds(8), true},
  };
}

std::optional<std::uint64_t> parse_trash_bytes(std::string_view output) {
  // Text that is not a strict decimal gives nothing; "1234" gives 1234, and larger values saturate
  // at the 64-bit maximum.
  auto v = json::parse_strict_decimal(text::trim(output));
  if (!v) return std::nullopt;
  return json::saturate_u64(*v);
}

std::optional<platform::Disk> pick_system_disk(const std::vector<platform::Disk>& disks) {
  for (const auto& d : disks) {
    // "/" is compared as a path, and "C:\" must be exactly three characters ignoring case, so
    // "c:\" matches but "C:\Data" does not.
    if (std::filesystem::path(d.mount) == "/" || (d.mount.size() == 3 && text::iequals_ascii(d.mount, "C:\\")))
      return d;
  }
  const platform::Disk* largest = nullptr;
  for (const auto& d : disks) {
    // The >= lets the last of equal-sized disks win. An empty list gives nothing, and the scan's
    // totals then stay zero.
    if (!largest || d.total_bytes >= largest->total_bytes) largest = &d;
  }
  if (!largest) return std::nullopt;
  return *largest;
}

StorageScan scan_storage(const std::vector<CategoryFolders>& folders, const DiskLister& disks) {
  const auto start = Clock::now();
  StorageScan scan;
  // Walks run one after another, each appending its category and adding to the shared large_files
  // list.
  for (const auto& f : folders) walk_folder(scan.categories, f.id, f.roots, f.budget, f.collect_large, scan.large_files);
  if (auto trash = recycle_bin_bytes()) scan.categories.push_back({"trash", *trash, false});
  // Runs after every category, so the twenty are chosen across all collecting folders together.
  keep_largest(scan.large_files);
  if (auto disk = pick_system_disk(disks())) {
    scan.total_bytes = disk->total_bytes;
    scan.free_bytes = disk->available_bytes;
  }
  scan.ms = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  return scan;
}

void to_json(Json& j, const StorageCategory& c) {
  j["id"] = c.id;
  j["bytes"] = c.bytes;
  j["partial"] = c.partial;
}

void to_json(Json& j, const LargeFile& f) {
  j["path"] = f.path;
  j["name"] = f.name;
  j["bytes"] = f.bytes;
  j["modified"] = f.modified;
}

void to_json(Json& j, const StorageScan& scan) {
  j["total_bytes"] = scan.total_bytes;
  j["free_bytes"] = scan.free_bytes;
  j["categories"] = scan.categories;
  j["large_files"] = scan.large_files;
  j["ms"] = scan.ms;
}

Json storage_scan() { return Json(scan_storage(storage_categories(), [] { return platform::read_disks(); })); }

Json storage_scan_fallback() { return Json(StorageScan{}); }

}  // namespace tarnel::inspect
