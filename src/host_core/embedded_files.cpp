/*
 * Looks up and unpacks the front end's files stored in the executable. find_embedded
 * binary-searches a table that must be sorted by path, and decompress inflates one entry into a
 * buffer of its recorded size.
 */
#include "host_core/embedded_files.h"

#include <brotli/decode.h>

#include <algorithm>

namespace tarnel::host {

const EmbeddedFile* find_embedded(std::span<const EmbeddedFile> table, std::string_view path) {
  // lower_bound finds the first entry not less than path; only an exact match counts.
  auto it = std::lower_bound(table.begin(), table.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
  if (it == table.end() || it->path != path) return nullptr;
  return &*it;
}

std::optional<std::string> decompress(const EmbeddedFile& file) {
  std::string out(file.size, '\0');
  std::size_t out_size = out.size();
  auto* dest = reinterpret_cast<std::uint8_t*>(out.data());
  if (BrotliDecoderDecompress(file.brotli.size(), file.brotli.data(), &out_size, dest) !=
      BROTLI_DECODER_RESULT_SUCCESS)
    return std::nullopt;
  // A stream shorter than recorded decodes successfully but is rejected here; a longer one does
  // not fit the exact-size buffer and fails the decode.
  if (out_size != file.size) return std::nullopt;
  return out;
}

}  // namespace tarnel::host
