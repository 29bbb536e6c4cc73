#include "platform/files.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/linux/io_calls.h"
#include "platform/system_error.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
namespace {

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool write_fully(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = linux_io::io_calls().write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Unique among the threads of this process; the process id keeps two
// programs apart.
fs::path temporary_name(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                               std::to_string(counter.fetch_add(1)) + ".tmp");
}

void sync_folder(const fs::path& folder) {
  int fd = open_retrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string failed(const char* step) { return std::string(step) + ": " + system_error_text(errno); }

// The temporary file beside `path`, filled, flushed and renamed over it; with
// a mode, the new file must take it. Nothing on success, else why not; the
// temporary file never stays behind.
std::optional<std::string> write_and_rename(const fs::path& path, std::string_view content,
                                            std::optional<mode_t> mode, bool mode_required) {
  fs::path temp = temporary_name(path);
  int fd = open_retrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failed("creating the new file");
  std::optional<std::string> failure;
  if (mode && ::fchmod(fd, *mode) != 0 && mode_required) failure = failed("setting the new file's permissions");
  if (!failure && !write_fully(fd, content)) failure = failed("writing the new file");
  if (!failure && ::fsync(fd) != 0) failure = failed("flushing the new file");
  if (::close(fd) != 0 && !failure) failure = failed("closing the new file");
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = failed("putting the new file in place");
  if (failure) {
    ::unlink(temp.c_str());
    return failure;
  }
  sync_folder(path.parent_path());
  return std::nullopt;
}

}  // namespace

ReadStatus read_whole_file(const fs::path& path, std::string& out) {
  // Non-blocking, so a pipe at the name cannot stall the open.
  int fd = open_retrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::failed;
  }
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadStatus::failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadStatus::ok;
}

bool replace_file(const fs::path& path, std::string_view content) {
  struct stat old {};
  bool had_old = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // FAT refuses most modes: keeping the old one is a courtesy, not a condition.
  std::optional<mode_t> mode;
  if (had_old) mode = old.st_mode & 07777;
  return !write_and_rename(path, content, mode, false);
}

std::optional<std::string> replace_existing_file(const fs::path& path, std::string_view content) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) != 0) return failed("reading the file to replace");
  if (!S_ISREG(old.st_mode)) return "the file to replace is not a regular file";
  return write_and_rename(path, content, mode_t(old.st_mode & 07777), true);
}

// A running program's file is renamed over like any other: nothing is set aside.
void remove_set_aside(const fs::path&) {}

CreateStatus create_new_file(const fs::path& path, std::string_view content) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return errno == EEXIST ? CreateStatus::exists : CreateStatus::failed;
  bool written = write_fully(fd, content);
  written = ::close(fd) == 0 && written;
  if (written) return CreateStatus::created;
  ::unlink(path.c_str());
  return CreateStatus::failed;
}

bool write_probe(const fs::path& path) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  bool ok = ::close(fd) == 0;
  ::unlink(path.c_str());
  return ok;
}

}  // namespace tarnel::platform
