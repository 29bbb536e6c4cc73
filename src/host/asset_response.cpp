/*
 * Serves embedded front-end files by their decoded path. A missing file or an undecodable path
 * gives 404, and a file that fails to decompress gives 500.
 */
#include "host/asset_response.h"

#include <glib.h>

#include <memory>

namespace tarnel::host {
namespace {

AssetResponse not_found() { return {404, "text/plain", "not found"}; }

}  // namespace

AssetResponse respond_to(std::span<const EmbeddedFile> table, std::string_view path) {
  std::string encoded(path.empty() || path == "/" ? "/index.html" : path);
  // An escaped slash (%2F) makes decoding fail, so the request becomes a 404; the decoded text is
  // freed with g_free.
  std::unique_ptr<char, decltype(&g_free)> decoded(g_uri_unescape_string(encoded.c_str(), "/"), g_free);
  if (!decoded) return not_found();
  const EmbeddedFile* file = find_embedded(table, decoded.get());
  if (!file) return not_found();
  auto body = decompress(*file);
  if (!body) return {500, "text/plain", "damaged embedded file"};
  return {200, std::string(file->mime), std::move(*body)};
}

}  // namespace tarnel::host
