/*
 * The Linux side of files written and read past the page cache. Files are opened with O_DIRECT
 * switched on after the open; when the file system refuses it, cached pages are dropped with
 * posix_fadvise after each flush and before reads. DirectFolder makes a new private folder and
 * keeps handles to both it and its parent. Files made, read and removed in it, and the folder's
 * own removal, therefore go through handles rather than paths. Writes and reads go through the
 * io_calls table.
 */
#include "platform/direct_io.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/linux/io_calls.h"

namespace tarnel::platform {

// The table is returned by reference so its entries can be replaced; DirectFile's writes and reads
// and the staged-file writes all go through it.
linux_io::IoCalls& linux_io::io_calls() {
  static IoCalls calls{::write, ::read, ::pread};
  return calls;
}

namespace {

// Only an interrupted open is retried; every other failure is returned with errno intact.
int open_retrying(int dir_fd, const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::openat(dir_fd, path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// O_DSYNC makes each write reach the device before it returns. O_NOFOLLOW refuses a link at the
// final name.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_DSYNC;
constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;

// O_DIRECT is switched on after the open: a file system that refuses it
// fails only this step, and an exclusive create is not left half done.
std::optional<std::pair<int, bool>> open_direct(int dir_fd, const char* path, int flags, mode_t mode) {
  int fd = open_retrying(dir_fd, path, flags, mode);
  if (fd < 0) return std::nullopt;
  int current = ::fcntl(fd, F_GETFL);
  // When F_GETFL fails or F_SETFL refuses, direct is false and the descriptor stays usable through
  // the cache.
  bool direct = current >= 0 && ::fcntl(fd, F_SETFL, current | O_DIRECT) == 0;
  return std::pair{fd, direct};
}

std::optional<std::pair<int, bool>> open_read_at(int dir_fd, const char* path) {
  auto opened = open_direct(dir_fd, path, kReadFlags, 0);
  if (!opened) return std::nullopt;
  // Without O_DIRECT the pages just written may still be cached: drop them
  // so the reads come from the device.
  if (!opened->second) ::posix_fadvise(opened->first, 0, 0, POSIX_FADV_DONTNEED);
  return opened;
}

int fd_of(NativeHandle handle) { return static_cast<int>(handle); }

}  // namespace

// Transparent huge pages, when the system has them; only whole ones can be asked for.
void prefer_contiguous(unsigned char* data, std::size_t size) {
  // The mask rounds size down to a multiple of kContiguousBytes, which holds only because it is a
  // power of two. A size below one unit asks for nothing.
  std::size_t whole = size & ~(kContiguousBytes - 1);
  if (whole > 0) ::madvise(data, whole, MADV_HUGEPAGE);
}

std::optional<DirectFile> DirectFile::create(const std::filesystem::path& path, CreateMode mode) {
  // Exclusive creation fails when the name exists; otherwise an existing file is truncated. A new
  // file gets mode 0600.
  int flags = kCreateFlags | (mode == CreateMode::exclusive ? O_EXCL : O_TRUNC);
  auto opened = open_direct(AT_FDCWD, path.c_str(), flags, 0600);
  if (!opened) return std::nullopt;
  return DirectFile(opened->first, opened->second);
}

std::optional<DirectFile> DirectFile::open_read(const std::filesystem::path& path) {
  auto opened = open_read_at(AT_FDCWD, path.c_str());
  if (!opened) return std::nullopt;
  return DirectFile(opened->first, opened->second);
}

bool DirectFile::write_all(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = linux_io::io_calls().write(fd_of(handle_), data, size);
    // Short writes continue from where they stopped; only an interrupted call is retried as is.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Reset on every failure, so it tells about the latest write only. A zero-byte write fails
      // without counting as out of space.
      out_of_space_ = n < 0 && errno == ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<FileIdentity> DirectFile::identity() const {
  struct stat st {};
  if (::fstat(fd_of(handle_), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool DirectFile::flush() {
  if (::fdatasync(fd_of(handle_)) != 0) return false;
  // With no O_DIRECT, the written pages are dropped only once fdatasync has put them on the
  // device.
  if (!uncached_) ::posix_fadvise(fd_of(handle_), 0, 0, POSIX_FADV_DONTNEED);
  return true;
}

std::optional<std::size_t> DirectFile::read_some(unsigned char* data, std::size_t size) {
  for (;;) {
    ssize_t n = linux_io::io_calls().read(fd_of(handle_), data, size);
    // A return of 0 means end of file.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return std::nullopt;
  }
}

bool DirectFile::close() {
  if (handle_ == kNoHandle) return true;
  int rc = ::close(fd_of(std::exchange(handle_, kNoHandle)));
  // On Linux the descriptor is released even when close reports EINTR, so that counts as closed.
  return rc == 0 || errno == EINTR;
}

std::optional<DirectFolder> DirectFolder::make(const std::filesystem::path& parent, const std::string& name,
                                               int* error) {
  // errno is copied into *error only when the caller asked for it.
  auto fail = [&]() -> std::optional<DirectFolder> {
    if (error) *error = errno;
    return std::nullopt;
  };
  // The name must be one path component: an empty name or one with a slash is refused with EINVAL.
  if (name.empty() || name.find('/') != std::string::npos) {
    errno = EINVAL;
    return fail();
  }
  int parent_fd = open_retrying(AT_FDCWD, parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return fail();
  // mkdir never follows a link at the name: a link there is a taken name.
  if (::mkdirat(parent_fd, name.c_str(), 0700) != 0) {
    // errno is saved because close may change it.
    int code = errno;
    ::close(parent_fd);
    errno = code;
    return fail();
  }
  // O_NOFOLLOW refuses a link swapped in at the name between mkdir and this open.
  int fd = open_retrying(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    int code = errno;
    ::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR);
    ::close(parent_fd);
    errno = code;
    return fail();
  }
  // The parent handle stays open so that remove can reach the folder's name through it.
  return DirectFolder(parent_fd, fd, name, parent / name);
}

bool DirectFolder::name_taken(int error) { return error == EEXIST; }

void DirectFolder::release() {
  if (folder_ != kNoHandle) ::close(fd_of(std::exchange(folder_, kNoHandle)));
  if (parent_ != kNoHandle) ::close(fd_of(std::exchange(parent_, kNoHandle)));
}

std::optional<DirectFile> DirectFolder::create_file(const std::string& name, int* error) {
  auto opened = open_direct(fd_of(folder_), name.c_str(), kCreateFlags | O_EXCL, 0600);
  if (!opened) {
    if (error) *error = errno;
    return std::nullopt;
  }
  return DirectFile(opened->first, opened->second);
}

std::optional<DirectFile> DirectFolder::open_read(const std::string& name) {
  auto opened = open_read_at(fd_of(folder_), name.c_str());
  if (!opened) return std::nullopt;
  return DirectFile(opened->first, opened->second);
}

// Deletes only when the name still holds the file with the identity recorded at creation; a name
// that now holds another file, or a link (compared as itself), is left alone.
bool DirectFolder::remove_file(const std::string& name, const FileIdentity& made) {
  struct stat st {};
  if (::fstatat(fd_of(folder_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} != made) return false;
  return ::unlinkat(fd_of(folder_), name.c_str(), 0) == 0;
}

std::optional<std::uint64_t> DirectFolder::free_bytes() const {
  struct statvfs st {};
  if (::fstatvfs(fd_of(folder_), &st) != 0) return std::nullopt;
  // f_bavail counts the blocks free to unprivileged users; for example, 1000 blocks of 4096 bytes
  // give 4,096,000 bytes.
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

// Removal goes through the parent handle, and it fails while the folder still holds files.
bool DirectFolder::remove() { return ::unlinkat(fd_of(parent_), name_.c_str(), AT_REMOVEDIR) == 0; }

}  // namespace tarnel::platform
