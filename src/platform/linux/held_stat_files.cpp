/*
 * Keeps /proc stat descriptors open from one refresh of the process table to the next, within a
 * budget. Each read takes the descriptor held for that pid, rereads it from offset zero, and moves
 * it to now_. end_refresh closes what was left untaken and turns now_ into held_, sorted by pid
 * for the binary search in take.
 */
#include "platform/linux/held_stat_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/linux/proc_files.h"

namespace tarnel::platform::linux_files {

namespace {

constexpr std::size_t kMostHeld = 512;

constexpr auto by_pid = [](const auto& a, const auto& b) { return a.pid < b.pid; };

}  // namespace

std::size_t HeldStatFiles::default_budget() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  // Example: a soft limit of 1024 gives min(512, 512) = 512, a limit of 256 gives 128, and a
  // failed getrlimit gives 0, so nothing is held.
  return static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur / 2, kMostHeld));
}

HeldStatFiles::HeldStatFiles(std::size_t budget) : budget_(budget) {}

HeldStatFiles::~HeldStatFiles() {
  for (auto* files : {&held_, &now_})
    for (const File& f : *files)
      if (f.fd >= 0) ::close(f.fd);
}

int HeldStatFiles::take(int pid, ino_t inode) {
  auto at = std::lower_bound(held_.begin(), held_.end(), File{pid, 0, -1}, by_pid);
  if (at == held_.end() || at->pid != pid || at->fd < 0) return -1;
  // The slot is marked taken whether the descriptor is returned or closed, so the destructor and
  // end_refresh skip it.
  int fd = std::exchange(at->fd, -1);
  // A new process under the same id is a new entry, with a new inode number.
  if (at->inode == inode) return fd;
  ::close(fd);
  return -1;
}

void HeldStatFiles::hold(int pid, ino_t inode, int fd) {
  // Recorded so release_last knows whether now_.back() belongs to this read; over budget the
  // descriptor closes at once.
  last_held_ = now_.size() < budget_;
  if (last_held_) now_.push_back({pid, inode, fd});
  else ::close(fd);
}

bool HeldStatFiles::read(int proc_fd, const char* entry, int pid, ino_t inode, std::string& out) {
  last_held_ = false;
  int fd = take(pid, inode);
  if (fd >= 0 && !read_record_again(fd, out)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    path_.assign(entry).append("/stat");
    fd = ::openat(proc_fd, path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!read_record_again(fd, out)) {
      ::close(fd);
      return false;
    }
  }
  hold(pid, inode, fd);
  return true;
}

void HeldStatFiles::release_last() {
  if (!std::exchange(last_held_, false)) return;
  ::close(now_.back().fd);
  now_.pop_back();
}

void HeldStatFiles::end_refresh() {
  for (const File& f : held_)
    if (f.fd >= 0) ::close(f.fd);
  held_.swap(now_);
  now_.clear();
  last_held_ = false;
  if (!std::is_sorted(held_.begin(), held_.end(), by_pid))
    std::sort(held_.begin(), held_.end(), by_pid);
}

}  // namespace tarnel::platform::linux_files
