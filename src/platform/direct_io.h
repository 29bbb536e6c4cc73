#pragma once
// Files written through to the device and read back from it, past the
// system's cache.
#include <cstddef>
#include <filesystem>
#include <optional>

namespace tarnel::platform {

// Transfers to and from a direct file use buffers and sizes that are
// multiples of this.
inline constexpr std::size_t kDirectAlignment = 4096;

enum class CreateMode {
  replace,    // create, or truncate a file already there
  exclusive,  // create a new file; fails when the name exists, a link included
};

class DirectFile {
 public:
  // Never follows a link at the final name.
  static std::optional<DirectFile> create(const std::filesystem::path& path, CreateMode mode);
  static std::optional<DirectFile> open_read(const std::filesystem::path& path);

  DirectFile(DirectFile&& other) noexcept;
  DirectFile& operator=(DirectFile&& other) noexcept;
  DirectFile(const DirectFile&) = delete;
  DirectFile& operator=(const DirectFile&) = delete;
  ~DirectFile();

  // Writes all of it, resuming after a short or interrupted write.
  bool write_all(const unsigned char* data, std::size_t size);
  // The data and the size reach the device.
  bool flush();
  // Bytes read (0 at the end of the file), or nothing on failure.
  std::optional<std::size_t> read_some(unsigned char* data, std::size_t size);
  // False when the system reported an error on closing.
  bool close();

  // Whether transfers bypass the system's cache (false where the file
  // system refuses that, e.g. in memory).
  bool uncached() const { return uncached_; }

 private:
  DirectFile(int fd, bool uncached) : fd_(fd), uncached_(uncached) {}
  int fd_ = -1;
  bool uncached_ = false;
};

}  // namespace tarnel::platform
