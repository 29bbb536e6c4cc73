#pragma once
// Disk usage: the system disk's size and free space, the bytes of each
// category of folders, and the largest files in the user's folders.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/storage_walk.h"
#include "json/json.h"
#include "platform/sysinfo.h"

namespace tarnel::inspect {

extern const char* const kRecycleBinScript;

struct StorageScan {
  std::uint64_t total_bytes = 0;
  std::uint64_t free_bytes = 0;
  std::vector<StorageCategory> categories;
  std::vector<LargeFile> large_files;
  std::uint64_t ms = 0;
};
void to_json(Json& j, const StorageCategory& category);
void to_json(Json& j, const LargeFile& file);
void to_json(Json& j, const StorageScan& scan);

struct CategoryFolders {
  const char* id;
  std::vector<std::filesystem::path> roots;
  std::chrono::seconds budget;
  bool collect_large;
};

// The five walked categories in scan order, from the known folders.
std::vector<CategoryFolders> storage_categories();

// The recycle bin's size from the query's output; nothing when it is not a number.
std::optional<std::uint64_t> parse_trash_bytes(std::string_view output);
// The recycle bin's size from the shell; nothing when the query gives none.
std::optional<std::uint64_t> recycle_bin_bytes();

// The disk mounted at "/" (or "C:\"), else the largest (the last of equals).
std::optional<platform::Disk> pick_system_disk(const std::vector<platform::Disk>& disks);

using DiskLister = std::function<std::vector<platform::Disk>()>;
StorageScan scan_storage(const std::vector<CategoryFolders>& folders, const DiskLister& disks);

Json storage_scan();
Json storage_scan_fallback();

}  // namespace tarnel::inspect
