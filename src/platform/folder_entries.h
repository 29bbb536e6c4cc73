#pragma once
// One folder's entries with what a walk that sums sizes needs of each, read
// without following links.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tarnel::platform {

enum class EntryKind { file, folder, link, other };

struct FolderEntry {
  // The entry's name in the system's own form, valid during the call.
  std::basic_string_view<std::filesystem::path::value_type> name;
  EntryKind kind = EntryKind::other;
  std::uint64_t bytes = 0;  // a file's length; 0 for the others
};

// Calls `each` for every entry but "." and ".."; an entry whose metadata
// cannot be read is skipped. The folder itself is opened through links.
// False when the folder cannot be listed.
bool list_folder(const std::filesystem::path& folder, const std::function<void(const FolderEntry&)>& each);

}  // namespace tarnel::platform
