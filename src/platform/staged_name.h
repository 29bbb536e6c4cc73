#pragma once
// The names of files staged beside the file they will replace,
// ".<name>.<pid>.<n>.tmp": the process id tells a leftover of a program no
// longer running from a file still being written.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace tarnel::platform {

// A new staged name beside `path` for this process, unique among its threads.
std::filesystem::path staged_name(const std::filesystem::path& path);

// The files beside `path` named as staged for it, each with the process id
// in its name.
std::vector<std::pair<std::filesystem::path, std::uint64_t>> staged_files(const std::filesystem::path& path);

// Whether a staged file was last written more than a day ago: on a stick that
// moves between computers its process id may name a process of this one that
// never wrote it, so an old file is a leftover whatever its id.
bool staged_long_ago(const std::filesystem::path& entry);

}  // namespace tarnel::platform
