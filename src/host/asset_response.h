#pragma once
// What the window's requests for the front end's files are answered with.
#include <span>
#include <string>
#include <string_view>

#include "host/embedded_files.h"

namespace tarnel::host {

struct AssetResponse {
  int status = 404;
  std::string mime;
  std::string body;
};

// `path` as the request gives it, percent-encoded; "/" stands for "/index.html".
AssetResponse respond_to(std::span<const EmbeddedFile> table, std::string_view path);

}  // namespace tarnel::host
