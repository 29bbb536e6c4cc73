/*
 * Picks the Content-Type for an embedded file from its extension by searching a fixed table of
 * twenty entries in order, with case-insensitive comparison. A name with no usable extension, or
 * one not in the table, gets application/octet-stream.
 */
#include "host_core/mime_types.h"

#include <array>
#include <utility>

#include "json/text.h"

namespace tarnel::host {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
}};

}  // namespace

std::string_view mime_type_for(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  // Only the last path segment is examined, so a dot in a folder name, as in "/v1.2/readme", is
  // not taken as an extension.
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  // A name whose only dot is its first character, such as ".htaccess", has no extension; "a."
  // gives an empty extension that matches nothing.
  if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
  std::string_view ext = name.substr(dot + 1);
  // E.g. "/Index.HTML" gives "HTML", which equals "html" ignoring case, so the result is
  // text/html.
  for (const auto& [e, type] : kTypes)
    if (text::iequals_ascii(ext, e)) return type;
  return "application/octet-stream";
}

}  // namespace tarnel::host
