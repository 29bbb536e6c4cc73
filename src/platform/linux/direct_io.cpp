#include "platform/direct_io.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/linux/io_calls.h"

namespace tarnel::platform {

linux_io::IoCalls& linux_io::io_calls() {
  static IoCalls calls{::write, ::read};
  return calls;
}

namespace {

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// O_DIRECT is switched on after the open: a file system that refuses it
// fails only this step, and an exclusive create is not left half done.
std::optional<std::pair<int, bool>> open_direct(const char* path, int flags, mode_t mode) {
  int fd = open_retrying(path, flags, mode);
  if (fd < 0) return std::nullopt;
  int current = ::fcntl(fd, F_GETFL);
  bool direct = current >= 0 && ::fcntl(fd, F_SETFL, current | O_DIRECT) == 0;
  return std::pair{fd, direct};
}

}  // namespace

std::optional<DirectFile> DirectFile::create(const std::filesystem::path& path, CreateMode mode) {
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_DSYNC;
  flags |= mode == CreateMode::exclusive ? O_EXCL : O_TRUNC;
  auto opened = open_direct(path.c_str(), flags, 0600);
  if (!opened) return std::nullopt;
  return DirectFile(opened->first, opened->second);
}

std::optional<DirectFile> DirectFile::open_read(const std::filesystem::path& path) {
  auto opened = open_direct(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (!opened) return std::nullopt;
  DirectFile file(opened->first, opened->second);
  // Without O_DIRECT the pages just written may still be cached: drop them
  // so the reads come from the device.
  if (!file.uncached_) ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_DONTNEED);
  return file;
}

DirectFile::DirectFile(DirectFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), uncached_(other.uncached_) {}

DirectFile& DirectFile::operator=(DirectFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    uncached_ = other.uncached_;
  }
  return *this;
}

DirectFile::~DirectFile() { close(); }

bool DirectFile::write_all(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = linux_io::io_calls().write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool DirectFile::flush() {
  if (::fdatasync(fd_) != 0) return false;
  if (!uncached_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
  return true;
}

std::optional<std::size_t> DirectFile::read_some(unsigned char* data, std::size_t size) {
  for (;;) {
    ssize_t n = linux_io::io_calls().read(fd_, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return std::nullopt;
  }
}

bool DirectFile::close() {
  if (fd_ < 0) return true;
  int rc = ::close(std::exchange(fd_, -1));
  return rc == 0 || errno == EINTR;
}

}  // namespace tarnel::platform
