#include "update/elf_version_note.h"

#include <string_view>

#include "update/byte_fields.h"

namespace tarnel::update {
namespace {

constexpr std::uint64_t kNoteSegment = 4;  // PT_NOTE
constexpr std::uint64_t kVersionNote = 1;
constexpr std::string_view kOwner{"Tarnel\0", 7};
constexpr std::uint64_t kHeaderSize = 64;
constexpr std::uint64_t kProgramHeaderSize = 56;
// Far above what a build has; a file past these is no build of ours.
constexpr std::uint64_t kMostProgramHeaders = 256;
constexpr std::uint64_t kMostNoteBytes = 1u << 20;

// The programs this one installs are 64-bit little-endian builds (x86-64,
// AArch64): any other file carries no record of ours.
bool elf64_little_endian(std::string_view header) {
  return header.substr(0, 4) == "\x7f" "ELF" && header[4] == 2 && header[5] == 1;
}

// The notes of one segment, walked as readelf does: name and descriptor
// each end on the segment's note alignment, counted from the note's start.
std::optional<std::string> version_in(const ByteFields& notes, std::uint64_t align) {
  std::uint64_t at = 0;
  while (auto name_size = notes.at(at, 4)) {
    auto desc_size = notes.at(at + 4, 4);
    auto type = notes.at(at + 8, 4);
    if (!desc_size || !type) return std::nullopt;
    auto desc_at = align_up(at + 12 + *name_size, align);
    if (!desc_at) return std::nullopt;
    auto next = align_up(*desc_at + *desc_size, align);
    if (!next || *next > notes.bytes().size()) return std::nullopt;
    auto name = notes.bytes().substr(static_cast<std::size_t>(at + 12), static_cast<std::size_t>(*name_size));
    if (*type == kVersionNote && name == kOwner) {
      auto desc = notes.bytes().substr(static_cast<std::size_t>(*desc_at), static_cast<std::size_t>(*desc_size));
      auto text = desc.substr(0, desc.find('\0'));
      if (text.empty()) return std::nullopt;
      return std::string(text);
    }
    at = *next;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> elf_version_note(const ReadAt& read) {
  auto header = read(0, kHeaderSize);
  if (!header || !elf64_little_endian(*header)) return std::nullopt;
  ByteFields fields(*header);
  auto table_at = fields.at(32, 8), entry_size = fields.at(54, 2), entries = fields.at(56, 2);
  if (!table_at || !entry_size || !entries) return std::nullopt;
  if (*entry_size < kProgramHeaderSize || *entries == 0 || *entries > kMostProgramHeaders) return std::nullopt;
  auto table_bytes = read(*table_at, static_cast<std::size_t>(*entry_size * *entries));
  if (!table_bytes) return std::nullopt;
  ByteFields table(*table_bytes);
  for (std::uint64_t i = 0; i < *entries; ++i) {
    std::uint64_t at = i * *entry_size;
    auto type = table.at(at, 4), offset = table.at(at + 8, 8), size = table.at(at + 32, 8);
    auto align = table.at(at + 48, 8);
    if (!type || !offset || !size || !align || *type != kNoteSegment || *size > kMostNoteBytes) continue;
    auto notes = read(*offset, static_cast<std::size_t>(*size));
    if (!notes) continue;
    if (auto version = version_in(ByteFields(*notes), *align == 8 ? 8 : 4)) return version;
  }
  return std::nullopt;
}

}  // namespace tarnel::update
