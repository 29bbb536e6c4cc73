/*
 * Answers the window's requests for embedded files. A 404 covers foreign origins, bad escapes and
 * unknown paths, and a 500 covers a damaged entry.
 */
#include "host_core/asset_response.h"

#include "host_core/app_address.h"
#include "host_core/percent_decoding.h"

namespace tarnel::host {
namespace {

AssetResponse not_found() { return {404, "text/plain", "not found"}; }

}  // namespace

AssetResponse respond_to(std::span<const EmbeddedFile> table, std::string_view path) {
  // An escaped "/" would reach a file the path does not name.
  auto decoded = percent_decoded(path.empty() || path == "/" ? "/index.html" : path, "/");
  if (!decoded) return not_found();
  const EmbeddedFile* file = find_embedded(table, *decoded);
  if (!file) return not_found();
  auto body = decompress(*file);
  if (!body) return {500, "text/plain", "damaged embedded file"};
  return {200, std::string(file->mime), std::move(*body)};
}

AssetResponse respond_to_address(std::span<const EmbeddedFile> table, std::string_view address) {
  if (!is_app_address(address)) return not_found();
  std::string_view rest = address.substr(app_origin().size() - 1);
  return respond_to(table, rest.substr(0, rest.find_first_of("?#")));
}

}  // namespace tarnel::host
