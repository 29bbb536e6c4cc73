#pragma once
// What the window's requests for the front end's files are answered with.
#include <span>
#include <string>
#include <string_view>

#include "host_core/embedded_files.h"

namespace tarnel::host {

struct AssetResponse {
  int status = 404;
  std::string mime;
  std::string body;
};

// `path` as the request gives it, percent-encoded; "/" stands for "/index.html".
// An escape that is malformed or decodes to NUL or "/" finds nothing.
AssetResponse respond_to(std::span<const EmbeddedFile> table, std::string_view path);

// The same for a whole request address: only the app's own origin is served,
// and the query and fragment play no part.
AssetResponse respond_to_address(std::span<const EmbeddedFile> table, std::string_view address);

}  // namespace tarnel::host
