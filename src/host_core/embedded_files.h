#pragma once
// The front end's files carried inside the executable, Brotli-compressed.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel::host {

struct EmbeddedFile {
  std::string_view path;  // from the front end's root, e.g. "/assets/app.js"
  std::string_view mime;
  std::span<const unsigned char> brotli;
  std::size_t size;  // once decompressed
};

// The table generated from the front end's build output, sorted by path.
std::span<const EmbeddedFile> embedded_files();

// Exact path match; nothing for a path not in the table.
const EmbeddedFile* find_embedded(std::span<const EmbeddedFile> table, std::string_view path);

// Nothing when the stored bytes are not a well-formed stream of the recorded size.
std::optional<std::string> decompress(const EmbeddedFile& file);

}  // namespace tarnel::host
