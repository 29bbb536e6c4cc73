#pragma once
// The version record every build of this program carries in its own file (an
// ELF note on Linux, the version resource on Windows), read from a download
// before it may replace the running program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::update {

// Exactly `length` bytes of a file from `offset` (no bytes are always
// there); nothing past its end or when it cannot be read.
using ReadAt = std::function<std::optional<std::string>(std::uint64_t offset, std::size_t length)>;

// Hands a file from its start to `piece` a block at a time, until `piece`
// says stop (as platform::StagedFile::read_back does).
using ReadBack = std::function<bool(const std::function<bool(std::string_view)>& piece)>;
// ReadAt over such a file: each read a pass from its start that stops once
// the range is in.
ReadAt read_through(ReadBack read_back);

// The version a program built for `target` ("linux-x86_64", "windows-x86_64")
// carries in its file; nothing when the file holds no readable record.
std::optional<std::string> read_version_record(std::string_view target, const ReadAt& read);

// Nothing when a download carrying `record`, offered as version `offered`,
// may replace this program of version `current`; else why not.
std::optional<std::string> version_refused(std::string_view record, std::string_view offered,
                                           std::string_view current);

}  // namespace tarnel::update
