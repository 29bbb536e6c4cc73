/*
 * Checks that mime_type_for picks the type from the last extension of the final path segment,
 * ignoring case. No extension, a dot-file, an unknown or empty extension, or a dot only in a
 * directory name gives application/octet-stream.
 */
#include "host_core/mime_types.h"

#include <gtest/gtest.h>

namespace tarnel::host {
namespace {

TEST(MimeTypes, ByExtension) {
  struct Case {
    const char* path;
    const char* mime;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-VNgZR6Sa.css", "text/css"},
      {"/assets/app-B9cbExgj.js", "text/javascript"},
      {"/favicon.png", "image/png"},
      {"/assets/be-vietnam-pro-latin-400-normal-PpnXBOrz.woff2", "font/woff2"},
      {"/assets/be-vietnam-pro-latin-400-normal-PpnXBOrz.woff", "font/woff"},
      {"/assets/logo.svg", "image/svg+xml"},
      {"/data.json", "application/json"},
      {"/LOUD.PNG", "image/png"},
      {"/assets/archive.tar.js", "text/javascript"},
      {"/README", "application/octet-stream"},
      {"/.hidden", "application/octet-stream"},
      {"/file.unknownext", "application/octet-stream"},
      {"/dir.js/file", "application/octet-stream"},
      {"/trailing.", "application/octet-stream"},
  };
  // "/archive.tar.js" shows that only the last extension counts, and "/dir.js/file" shows that a
  // directory's extension does not count.
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.path), c.mime) << c.path;
}

}  // namespace
}  // namespace tarnel::host
