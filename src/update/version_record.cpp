#include "update/version_record.h"

#include "json/text.h"
#include "update/elf_version_note.h"
#include "update/pe_version_resource.h"
#include "update/semver.h"

namespace tarnel::update {

ReadAt read_from(std::string_view bytes) {
  return [bytes](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    if (offset > bytes.size() || length > bytes.size() - offset) return std::nullopt;
    return std::string(bytes.substr(static_cast<std::size_t>(offset), length));
  };
}

std::optional<std::string> read_version_record(std::string_view target, const ReadAt& read) {
  if (target.starts_with("windows-")) return pe_file_version(read);
  return elf_version_note(read);
}

std::optional<std::string> version_refused(std::string_view record, std::string_view offered,
                                           std::string_view current) {
  if (record != offered)
    return "the downloaded update is version " + text::echo_prefix(record) + ", not the offered " +
           text::echo_prefix(offered);
  auto version = parse_semver(record);
  auto running = parse_semver(current);
  if (!version || !running || compare(*version, *running) <= 0)
    return "the downloaded update's version " + text::echo_prefix(record) + " is not newer than this program's " +
           text::echo_prefix(current);
  return std::nullopt;
}

}  // namespace tarnel::update
