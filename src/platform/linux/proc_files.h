#pragma once
// Small, fast readers of /proc and /sys files, private to the Linux readers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform::linux_files {

// Reads a whole file into `out` (reusing its storage); false when unreadable.
bool read_into(const char* path, std::string& out);
// The same for a file the kernel writes as one record (/proc/stat,
// /proc/<pid>/stat, statm, cmdline): a read short of what was asked ends it;
// `_at` takes a path relative to an open folder.
bool read_record_into(const char* path, std::string& out);
bool read_record_into_at(int dir_fd, const char* relative, std::string& out);
// The record of a file held open, read again from its start; the file stays open.
bool read_record_again(int fd, std::string& out);
std::optional<std::string> read_text(const std::filesystem::path& path);
// The file's first line, trimmed of ASCII white space.
std::optional<std::string> read_line(const std::filesystem::path& path);
std::optional<std::int64_t> read_int(const std::filesystem::path& path);

// The white-space separated fields of a line.
std::vector<std::string_view> fields(std::string_view line);
std::optional<std::uint64_t> to_u64(std::string_view digits);

}  // namespace tarnel::platform::linux_files
