#pragma once
// The program's log file, kept within bounds: when a line would take it past
// its cap, it becomes the previous file (its name and ".1", replacing the one
// before) and a new one starts, so the two hold at most twice the cap. Never
// written through a link at either name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/append_file.h"

namespace tarnel::platform {

class LogFile {
 public:
  LogFile(std::filesystem::path path, std::uint64_t cap) : path_(std::move(path)), cap_(cap) {}

  // Adds the line, cut to the cap; false when it cannot be written (the file
  // is then opened again for the next line).
  bool write(std::string_view line);

  static std::filesystem::path previous(const std::filesystem::path& path);

 private:
  bool start_anew();

  std::filesystem::path path_;
  std::uint64_t cap_;
  std::optional<AppendFile> file_;
};

}  // namespace tarnel::platform
