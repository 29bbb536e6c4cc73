/*
 * Reads the version a download carries and decides whether it may replace the running program.
 * read_through serves ranged reads from a file that can only be read from its start, one pass per
 * read. read_version_record picks the PE or ELF reader by target, and version_refused checks the
 * record against the offer and the running version.
 */
#include "update/version_record.h"

#include <algorithm>

#include "json/text.h"
#include "update/elf_version_note.h"
#include "update/pe_version_resource.h"
#include "update/semver.h"

namespace tarnel::update {

ReadAt read_through(ReadBack read_back) {
  return [read_back = std::move(read_back)](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    // Refuses a range whose end would pass 2^64, before offset + length is computed below.
    if (offset > UINT64_MAX - length) return std::nullopt;
    std::string out;
    if (length == 0) return out;
    std::uint64_t at = 0;
    read_back([&](std::string_view piece) {
      std::uint64_t end = at + piece.size();
      // Appends this piece's overlap with the range; e.g. offset 10, length 5 and 8-byte pieces:
      // the second piece (8..16) gives from 2, to 7, then the pass stops.
      if (end > offset && at < offset + length) {
        std::uint64_t from = std::max(at, offset) - at;
        std::uint64_t to = std::min(end, offset + length) - at;
        out.append(piece.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
      }
      at = end;
      return out.size() < length;
    });
    // A file that ends inside the range leaves out short.
    if (out.size() != length) return std::nullopt;
    return out;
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
  // A version that does not parse, on either side, refuses too.
  if (!version || !running || compare(*version, *running) <= 0)
    return "the downloaded update's version " + text::echo_prefix(record) + " is not newer than this program's " +
           text::echo_prefix(current);
  return std::nullopt;
}

}  // namespace tarnel::update
