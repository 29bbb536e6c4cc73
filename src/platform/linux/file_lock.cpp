#include "platform/file_lock.h"

#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRetry = std::chrono::milliseconds(20);

int open_lock_file(const std::filesystem::path& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The holder removes the file before it lets go, so a lock won on a file no
// longer at the name is no lock: the name is opened afresh.
bool still_at_name(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

// flock belongs to the open file, so two threads of one process exclude each
// other as two processes do.
std::optional<FileLock> FileLock::take(const std::filesystem::path& lock_file, std::chrono::milliseconds wait) {
  const auto until = Clock::now() + wait;
  for (;;) {
    int fd = open_lock_file(lock_file);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (still_at_name(fd, lock_file)) return FileLock(fd, lock_file);
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return std::nullopt;
    }
    ::close(fd);
    if (Clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(kRetry);
  }
}

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
  if (handle_ < 0) return;
  ::unlink(path_.c_str());
  ::close(static_cast<int>(std::exchange(handle_, -1)));
}

}  // namespace tarnel::platform
