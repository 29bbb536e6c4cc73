/*
 * Checks how respond_to and respond_to_address answer from the embedded file table. It covers the
 * entry page under its aliases, percent-decoding, a 404 with text/plain for any path that is not
 * exactly a table entry, whole addresses accepted only on app_origin(), and each file's MIME type
 * and size. Expected bodies come from the table's own /index.html, so the tests follow whatever
 * the table holds.
 */
#include "host_core/asset_response.h"

#include <gtest/gtest.h>

#include "host_core/app_address.h"
#include "host_core/mime_types.h"

namespace tarnel::host {
namespace {

// Dereferences both results without a check, so it presumes the table holds /index.html and that
// it decompresses. embedded_files_test checks both of these.
std::string index_html() { return *decompress(*find_embedded(embedded_files(), "/index.html")); }

TEST(AssetResponse, ServesTheEntryPage) {
  // "/", the empty path and "/index.html" all have to give the entry page.
  for (const char* path : {"/index.html", "/", ""}) {
    SCOPED_TRACE(path);
    AssetResponse r = respond_to(embedded_files(), path);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.mime, "text/html");
    EXPECT_EQ(r.body, index_html());
  }
}

TEST(AssetResponse, DecodesPercentEscapes) {
  // %69 decodes to 'i', so the path becomes "/index.html" before the lookup.
  AssetResponse r = respond_to(embedded_files(), "/%69ndex.html");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, index_html());
}

TEST(AssetResponse, AnswersNotFoundForPathsOutsideTheTable) {
  // No normalisation is done, so each of these misses the table: changed case, a directory, a
  // doubled slash, dot segments, an escaped NUL, an escaped leading slash, a missing leading
  // slash, and "/index%2ehtml%", whose stray trailing % fails the whole path even though %2e is
  // valid.
  const char* paths[] = {"/missing.js", "/INDEX.HTML", "/assets/", "//index.html", "/./index.html",
                         "/../index.html", "/index.html%00", "%2Findex.html", "/index%2ehtml%", "index.html"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    AssetResponse r = respond_to(embedded_files(), path);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.mime, "text/plain");
  }
}

TEST(AssetResponse, ServesAWholeAddressOnlyOnTheOwnOrigin) {
  std::string origin(app_origin());
  // The query and fragment are dropped before the lookup, but an escaped %3F stays part of the
  // path and misses. Because the origin ends in a slash, origin + "/index.html" yields a doubled
  // slash. A host that only begins with the app's host is refused.
  struct Case {
    std::string address;
    int status;
  } cases[] = {
      {origin + "index.html", 200},
      {origin, 200},
      {origin + "index.html?v=2#top", 200},
      {origin + "?x", 200},
      {origin + "%69ndex.html", 200},
      {origin + "index.html%3Fv=2", 404},
      {origin + "missing.js", 404},
      {origin + "/index.html", 404},
      {"https://example.com/index.html", 404},
      {"tarnel://apps/index.html", 404},
      {"https://app.tarnel.invalid.example.com/index.html", 404},
      {"", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    AssetResponse r = respond_to_address(embedded_files(), c.address);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(r.body, index_html());
    }
  }
}

// Every entry, fetched by its own path, must carry mime_type_for's type and a body of exactly its
// recorded size.
TEST(AssetResponse, GivesEachFileTheTypeOfItsExtension) {
  for (const auto& file : embedded_files()) {
    SCOPED_TRACE(std::string(file.path));
    AssetResponse r = respond_to(embedded_files(), file.path);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.mime, mime_type_for(file.path));
    EXPECT_EQ(r.body.size(), file.size);
  }
}

}  // namespace
}  // namespace tarnel::host
