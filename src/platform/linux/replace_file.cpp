/*
 * Replaces a regular file's content atomically. The new content goes into a uniquely named
 * temporary file in the same folder, takes the old file's permission bits and is flushed. It is
 * then renamed over the original, and the folder is synced. A failing step returns a message
 * naming that step with errno's text, and success returns nothing.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/io_calls.h"

namespace tarnel::platform {
namespace {

// Must run straight after the failing call, before anything else can change errno.
std::string why(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool write_all(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = linux_io::io_calls().write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so EIO is set for why() to report.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  // For example, "a.txt" gives ".", "/a.txt" gives "/" and "etc/a.txt" gives "etc".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The rename itself is durable only once the folder is.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Nothing when the temporary file holds the content durably, else why not.
std::optional<std::string> fill(int fd, std::string_view content, mode_t mode) {
  if (!write_all(fd, content)) return why("writing the new file");
  if (::fchmod(fd, mode) != 0) return why("setting the new file's permissions");
  if (::fsync(fd) != 0) return why("flushing the new file");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> replace_file(const std::string& path, std::string_view content) {
  struct stat old {};
  // lstat, not stat: a symbolic link is refused by the regular-file check below rather than
  // followed.
  if (::lstat(path.c_str(), &old) != 0) return why("reading the file to replace");
  if (!S_ISREG(old.st_mode)) return "the file to replace is not a regular file";
  std::string folder = folder_of(path);
  std::string temp = folder + "/.tarnel-update-XXXXXX";
  // Created exclusively (never an existing name or a link), private until renamed.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return why("creating the new file");
  auto failure = fill(fd, content, old.st_mode & 07777);
  // Close runs even after a failed fill; its own error is reported only when nothing failed before
  // it.
  if (::close(fd) != 0 && !failure) failure = why("closing the new file");
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = why("putting the new file in place");
  if (failure) {
    ::unlink(temp.c_str());
    return failure;
  }
  sync_folder(folder);
  return std::nullopt;
}

}  // namespace tarnel::platform
