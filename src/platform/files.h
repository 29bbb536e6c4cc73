#pragma once
// Whole-file reads and rewrites that never follow a link at the final name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::platform {

enum class ReadStatus { ok, missing, failed };

// The whole file into `out`. Only a name with nothing at it is missing; a
// link, a folder or a read error is a failure.
ReadStatus read_whole_file(const std::filesystem::path& path, std::string& out);

// Gives the file the new content at once: a temporary file in the same
// folder, flushed to the device, then renamed over the old one (keeping its
// permissions where the file system can). On any failure the old file is left as it was
// and the temporary file is removed.
bool replace_file(const std::filesystem::path& path, std::string_view content);

// replace_file for a file that must stay what it is (the program itself):
// only an existing regular file is replaced, and only when the new one can be
// given its permissions. Nothing on success, else why not.
std::optional<std::string> replace_existing_file(const std::filesystem::path& path, std::string_view content);

// Removes what replace_existing_file had to set aside of the program it
// replaced while it ran (Windows keeps a running program's file); called at
// start, when that program no longer runs. A failure is ignored.
void remove_set_aside(const std::filesystem::path& path);

enum class CreateStatus { created, exists, failed };

// A new file holding `content`: `exists` when anything, a link included, has
// the name, so nothing is written over another file or through a link. A
// file that could not be written completely is removed again.
CreateStatus create_new_file(const std::filesystem::path& path, std::string_view content);

// Creates the file empty (or truncates it) and removes it again; false when
// it cannot be written. A failed removal is ignored.
bool write_probe(const std::filesystem::path& path);

}  // namespace tarnel::platform
