#pragma once
// Saving a text the front end built as a new file in the user's Downloads folder.
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::opener {

// The last component of a wished name, "/" and "\\" both separating, a
// drive ignored; nothing when it has none (empty, a root, or ".." last) or
// holds a NUL.
std::optional<std::string> download_file_name(const std::string& name);

// The longest file name the file systems here take, in bytes.
inline constexpr std::size_t kMaxNameBytes = 255;

// The n-th name tried for a file name: the name itself for n < 2, else the
// stem, " (n)" and the extension, the stem shortened (whole characters) so
// the result stays within kMaxNameBytes.
std::string numbered_name(const std::string& file_name, std::uint64_t n);

// The full path written, or null. An existing file is never replaced.
Json save_to_downloads(const std::string& name, const std::string& content);

}  // namespace tarnel::opener
