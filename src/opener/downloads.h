#pragma once
// Saving a text the front end built as a new file in the user's Downloads folder.
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::opener {

// The file name a wished name is saved under, the same on every system:
// its last component ("/" and "\\" both separating, a drive ignored), each
// character Windows refuses in a name (<>:"|?* and control characters) made
// "_", dots and blanks at its end dropped, "_" put before a device's name
// (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension), and a name beyond
// kMaxNameBytes shortened keeping its extension (whole characters). Nothing
// when it has no component (empty, a root, ".." last, only dots and blanks)
// or holds a NUL.
std::optional<std::string> download_file_name(const std::string& name);

// The longest file name the file systems here take, in bytes.
inline constexpr std::size_t kMaxNameBytes = 255;

// The n-th name tried for a file name: the name itself for n < 2, else the
// stem, " (n)" and the extension; the stem shortened (whole characters) so
// the result stays within kMaxNameBytes.
std::string numbered_name(const std::string& file_name, std::uint64_t n);

// The full path written, or null. An existing file is never replaced.
Json save_to_downloads(const std::string& name, const std::string& content);

}  // namespace tarnel::opener
