#include "update/pe_version_resource.h"

#include <algorithm>
#include <string_view>

#include "update/byte_fields.h"

namespace tarnel::update {
namespace {

constexpr std::uint64_t kVersionType = 16;  // RT_VERSION
constexpr std::uint64_t kSubdirectory = 0x80000000u;
constexpr std::uint64_t kSectionEntry = 40;
// Far above what a build has; a file past these is no build of ours.
constexpr std::uint64_t kMostSections = 96;
constexpr std::uint64_t kMostResourceBytes = 16u << 20;

struct Resources {
  std::string bytes;  // the resource section from the resource directory on
  std::uint64_t address = 0;  // the directory's relative virtual address
};

// The resource section's bytes, found through the optional header's data
// directory and the section table.
std::optional<Resources> resources(const ReadAt& read) {
  auto dos = read(0, 64);
  if (!dos || dos->substr(0, 2) != "MZ") return std::nullopt;
  auto pe_at = ByteFields(*dos).at(0x3C, 4);
  if (!pe_at) return std::nullopt;
  auto coff_bytes = read(*pe_at, 24);
  if (!coff_bytes || coff_bytes->substr(0, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
  ByteFields coff(*coff_bytes);
  auto sections = coff.at(6, 2), optional_size = coff.at(20, 2);
  if (!sections || !optional_size || *sections == 0 || *sections > kMostSections) return std::nullopt;
  auto optional_bytes = read(*pe_at + 24, static_cast<std::size_t>(*optional_size));
  if (!optional_bytes) return std::nullopt;
  ByteFields optional(*optional_bytes);
  auto magic = optional.at(0, 2);
  if (!magic || (*magic != 0x10b && *magic != 0x20b)) return std::nullopt;
  std::uint64_t directories = *magic == 0x20b ? 112 : 96;
  auto count = optional.at(directories - 4, 4);
  auto address = optional.at(directories + 16, 4);
  if (!count || *count < 3 || !address || *address == 0) return std::nullopt;
  auto table_bytes = read(*pe_at + 24 + *optional_size, static_cast<std::size_t>(*sections * kSectionEntry));
  if (!table_bytes) return std::nullopt;
  ByteFields table(*table_bytes);
  for (std::uint64_t i = 0; i < *sections; ++i) {
    std::uint64_t at = i * kSectionEntry;
    auto start = table.at(at + 12, 4), raw_size = table.at(at + 16, 4), raw_at = table.at(at + 20, 4);
    if (!start || !raw_size || !raw_at || *address < *start || *address - *start >= *raw_size) continue;
    std::uint64_t skip = *address - *start;
    auto bytes = read(*raw_at + skip, static_cast<std::size_t>(std::min(*raw_size - skip, kMostResourceBytes)));
    if (!bytes) return std::nullopt;
    return Resources{std::move(*bytes), *address};
  }
  return std::nullopt;
}

// The target of the directory's entry with `id`, or of its first entry.
std::optional<std::uint64_t> entry(const ByteFields& tree, std::uint64_t directory, std::optional<std::uint64_t> id) {
  auto named = tree.at(directory + 12, 2), numbered = tree.at(directory + 14, 2);
  if (!named || !numbered) return std::nullopt;
  for (std::uint64_t i = 0; i < *named + *numbered; ++i) {
    auto name = tree.at(directory + 16 + 8 * i, 4), target = tree.at(directory + 20 + 8 * i, 4);
    if (!name || !target) return std::nullopt;
    if (!id || *name == *id) return target;
  }
  return std::nullopt;
}

// The version information: type 16, its first name, its first language.
std::optional<std::string_view> version_information(const Resources& resources) {
  ByteFields tree(resources.bytes);
  std::optional<std::uint64_t> at = 0;
  for (auto id : {std::optional<std::uint64_t>(kVersionType), std::optional<std::uint64_t>()}) {
    at = entry(tree, *at, id);
    if (!at || !(*at & kSubdirectory)) return std::nullopt;
    *at &= ~kSubdirectory;
  }
  auto data = entry(tree, *at, std::nullopt);
  if (!data || (*data & kSubdirectory)) return std::nullopt;
  auto address = tree.at(*data, 4), size = tree.at(*data + 4, 4);
  if (!address || !size || *address < resources.address) return std::nullopt;
  std::uint64_t offset = *address - resources.address;
  if (offset > resources.bytes.size() || *size > resources.bytes.size() - offset) return std::nullopt;
  return std::string_view(resources.bytes).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(*size));
}

// One block of the version information: length, value length, type, a
// UTF-16 key ending in NUL, the value and the child blocks, each starting on
// a multiple of four bytes from the start of the information.
struct Block {
  std::u16string key;
  std::uint64_t value_at = 0;
  std::uint64_t children_at = 0;
  std::uint64_t end = 0;
};

std::optional<Block> block_at(const ByteFields& info, std::uint64_t at, std::uint64_t limit) {
  auto length = info.at(at, 2), value_length = info.at(at + 2, 2), type = info.at(at + 4, 2);
  if (!length || !value_length || !type || *length < 6 || at + *length > limit) return std::nullopt;
  Block b;
  b.end = at + *length;
  std::uint64_t key_at = at + 6;
  for (;; key_at += 2) {
    auto unit = key_at + 2 <= b.end ? info.at(key_at, 2) : std::nullopt;
    if (!unit) return std::nullopt;
    if (*unit == 0) break;
    b.key += static_cast<char16_t>(*unit);
  }
  b.value_at = *align_up(key_at + 2, 4);
  std::uint64_t value_bytes = *type == 1 ? 2 * *value_length : *value_length;
  b.children_at = *align_up(b.value_at + value_bytes, 4);
  return b;
}

template <class Visit>
std::optional<std::string> each_child(const ByteFields& info, const Block& parent, Visit visit) {
  for (std::uint64_t at = parent.children_at; at < parent.end;) {
    auto child = block_at(info, at, parent.end);
    if (!child) return std::nullopt;
    if (auto found = visit(*child)) return found;
    at = *align_up(child->end, 4);
  }
  return std::nullopt;
}

// A String block's value: UTF-16 up to NUL or the block's end, as UTF-8
// (what is not ASCII cannot be a version and reads as U+FFFD).
std::string text_value(const ByteFields& info, const Block& b) {
  std::string out;
  for (std::uint64_t at = b.value_at; at + 2 <= b.end; at += 2) {
    auto unit = info.at(at, 2);
    if (!unit || *unit == 0) break;
    out += *unit < 0x80 ? std::string(1, static_cast<char>(*unit)) : std::string("\xEF\xBF\xBD");
  }
  return out;
}

}  // namespace

std::optional<std::string> pe_file_version(const ReadAt& read) {
  auto found = resources(read);
  if (!found) return std::nullopt;
  auto information = version_information(*found);
  if (!information) return std::nullopt;
  ByteFields info(*information);
  auto root = block_at(info, 0, information->size());
  if (!root || root->key != u"VS_VERSION_INFO") return std::nullopt;
  return each_child(info, *root, [&](const Block& group) -> std::optional<std::string> {
    if (group.key != u"StringFileInfo") return std::nullopt;
    return each_child(info, group, [&](const Block& table) {
      return each_child(info, table, [&](const Block& value) -> std::optional<std::string> {
        if (value.key != u"FileVersion") return std::nullopt;
        auto text = text_value(info, value);
        if (text.empty()) return std::nullopt;
        return text;
      });
    });
  });
}

}  // namespace tarnel::update
