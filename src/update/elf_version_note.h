#pragma once
// The version note of a Linux build: an ELF note of owner "Tarnel" and type 1
// in a PT_NOTE segment of a 64-bit little-endian file, its descriptor the
// version text ending in NUL.
#include <optional>
#include <string>

#include "update/version_record.h"

namespace tarnel::update {

// The first such note's text; nothing when the file is no ELF file or holds
// no such note.
std::optional<std::string> elf_version_note(const ReadAt& read);

}  // namespace tarnel::update
