#include "platform/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnel::platform {

static EntryKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::file;
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISLNK(mode)) return EntryKind::link;
  return EntryKind::other;
}

// The listing's own type spares a metadata read for folders and links; only
// a file's length, or a type the file system does not give, costs one.
bool list_folder(const std::filesystem::path& folder, const std::function<void(const FolderEntry&)>& each) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    FolderEntry entry{name};
    if (e->d_type == DT_DIR) {
      entry.kind = EntryKind::folder;
    } else if (e->d_type == DT_LNK) {
      entry.kind = EntryKind::link;
    } else {
      struct stat st {};
      if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      entry.kind = kind_of(st.st_mode);
      if (entry.kind == EntryKind::file) entry.bytes = static_cast<std::uint64_t>(st.st_size);
    }
    each(entry);
  }
  ::closedir(dir);
  return true;
}

}  // namespace tarnel::platform
