#pragma once
// A file written at its end, for the log file: each system's files.cpp.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace tarnel::platform {

class AppendFile {
 public:
  // Made when missing, for the user alone where the system has modes;
  // nothing when it cannot be opened, or a link or anything but a regular
  // file has the name.
  static std::optional<AppendFile> open(const std::filesystem::path& path);

  AppendFile(AppendFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
  AppendFile& operator=(AppendFile&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile() { close(); }

  // Its size now, whoever else writes to it; nothing when it cannot be asked.
  std::optional<std::uint64_t> size() const;
  bool append(std::string_view data);

 private:
  explicit AppendFile(std::intptr_t handle) : handle_(handle) {}
  void close();
  std::intptr_t handle_ = -1;
};

// Gives `from` the name `to`, replacing what had it: a link there is
// replaced itself, never what it names.
bool rename_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tarnel::platform
