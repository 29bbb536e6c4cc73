#pragma once
// Files written through to the device and read back from it, past the
// system's cache.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_identity.h"
#include "platform/native_handle.h"

namespace tarnel::platform {

// Transfers to and from a direct file use buffers and sizes that are
// multiples of this.
inline constexpr std::size_t kDirectAlignment = 4096;

// A buffer of at least this size starts on a boundary of it, where the
// system can back it with physically contiguous memory. A direct transfer
// then takes a few scatter-gather segments instead of one per 4 KiB page:
// 1 MiB of scattered pages is 256 segments, more than many disks take in
// one request, so it is split.
inline constexpr std::size_t kContiguousBytes = std::size_t{2} << 20;

struct AlignedDelete {
  std::size_t alignment = kDirectAlignment;
  void operator()(unsigned char* p) const { ::operator delete[](p, std::align_val_t(alignment)); }
};
using DirectBuffer = std::unique_ptr<unsigned char[], AlignedDelete>;

// A zero-filled buffer whose start suits direct transfers.
DirectBuffer direct_buffer(std::size_t size);

// Asks the system to back the whole contiguous stretches of [data, data + size)
// with contiguous memory, where it can; a hint, never a failure.
void prefer_contiguous(unsigned char* data, std::size_t size);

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
  // Whether the last failed write was refused for want of space.
  bool out_of_space() const { return out_of_space_; }
  // Nothing when the system cannot tell.
  std::optional<FileIdentity> identity() const;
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
  friend class DirectFolder;
  DirectFile(NativeHandle handle, bool uncached) : handle_(handle), uncached_(uncached) {}
  NativeHandle handle_ = kNoHandle;
  bool uncached_ = false;
  bool out_of_space_ = false;
};

// A folder this program made, holding the direct files it makes. Files are
// made and opened by name inside the folder itself, so no link in the
// folder, and no folder swapped in under its name, is ever followed.
class DirectFolder {
 public:
  // Makes the folder `name` inside `parent`; fails when anything, a link
  // included, has that name. `error` receives the system's code.
  static std::optional<DirectFolder> make(const std::filesystem::path& parent, const std::string& name,
                                          int* error = nullptr);
  // Whether a failure of make() was only the name being taken.
  static bool name_taken(int error);

  DirectFolder(DirectFolder&& other) noexcept;
  DirectFolder& operator=(DirectFolder&& other) noexcept;
  DirectFolder(const DirectFolder&) = delete;
  DirectFolder& operator=(const DirectFolder&) = delete;
  ~DirectFolder();

  // A new file, written through; fails when the name exists.
  std::optional<DirectFile> create_file(const std::string& name, int* error = nullptr);
  std::optional<DirectFile> open_read(const std::string& name);
  // Removes the file at the name only while it is still the file `made`.
  bool remove_file(const std::string& name, const FileIdentity& made);
  // Bytes the user may still write on the folder's volume; nothing when the
  // system cannot tell.
  std::optional<std::uint64_t> free_bytes() const;
  // Removes the folder itself; fails while it holds anything.
  bool remove();

  const std::filesystem::path& path() const { return path_; }

 private:
  DirectFolder(NativeHandle parent, NativeHandle folder, std::string name, std::filesystem::path path)
      : parent_(parent), folder_(folder), name_(std::move(name)), path_(std::move(path)) {}
  void release();
  // The parent is kept open only where files are made relative to it.
  NativeHandle parent_ = kNoHandle;
  NativeHandle folder_ = kNoHandle;
  std::string name_;
  std::filesystem::path path_;
};

}  // namespace tarnel::platform
