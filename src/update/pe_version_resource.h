#pragma once
// The version resource of a Windows build: the "FileVersion" text of the
// version information (resource type 16) in the file's resource section.
#include <optional>
#include <string>

#include "update/version_record.h"

namespace tarnel::update {

// That text as UTF-8; nothing when the file is no PE file or holds no such
// resource.
std::optional<std::string> pe_file_version(const ReadAt& read);

}  // namespace tarnel::update
