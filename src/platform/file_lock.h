#pragma once
// An exclusive lock held through a lock file, shared by every process and
// thread that takes the same file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarnel::platform {

class FileLock {
 public:
  // Makes the lock file (never through a link) and waits up to `wait` for
  // the lock; nothing when it cannot be had.
  static std::optional<FileLock> take(const std::filesystem::path& lock_file, std::chrono::milliseconds wait);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // Removes the lock file and releases the lock.
  ~FileLock();

 private:
  FileLock(std::intptr_t handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
  void release();
  std::intptr_t handle_ = -1;
  std::filesystem::path path_;
};

}  // namespace tarnel::platform
