/*
 * Lists one folder's entries through a callback, reading each entry's own status so that a symlink
 * is reported as a link rather than as what it points to, and returns false only when the folder
 * cannot be opened.
 */
#include "platform/folder_entries.h"

namespace tarnel::platform {
namespace fs = std::filesystem;

bool list_folder(const fs::path& folder, const std::function<void(const FolderEntry&)>& each) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    // symlink_status does not follow links; an entry whose status cannot be read is skipped, as is
    // a regular file whose size cannot be read, and other kinds are passed on with the kind
    // FolderEntry starts with.
    auto status = fs::symlink_status(path, ec);
    if (ec) continue;
    const fs::path name = path.filename();
    FolderEntry entry;
    entry.name = name.native();
    if (fs::is_symlink(status)) {
      entry.kind = EntryKind::link;
    } else if (fs::is_directory(status)) {
      entry.kind = EntryKind::folder;
    } else if (fs::is_regular_file(status)) {
      entry.bytes = fs::file_size(path, ec);
      if (ec) continue;
      entry.kind = EntryKind::file;
    }
    each(entry);
  }
  return true;
}

}  // namespace tarnel::platform
