#include "host_core/asset_response.h"

#include <gtest/gtest.h>

namespace tarnel::host {
namespace {

std::string index_html() { return *decompress(*find_embedded(embedded_files(), "/index.html")); }

TEST(AssetResponse, ServesTheEntryPage) {
  for (const char* path : {"/index.html", "/", ""}) {
    SCOPED_TRACE(path);
    AssetResponse r = respond_to(embedded_files(), path);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.mime, "text/html");
    EXPECT_EQ(r.body, index_html());
  }
}

TEST(AssetResponse, DecodesPercentEscapes) {
  AssetResponse r = respond_to(embedded_files(), "/%69ndex.html");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, index_html());
}

TEST(AssetResponse, AnswersNotFoundForPathsOutsideTheTable) {
  const char* paths[] = {"/missing.js", "/INDEX.HTML", "/assets/", "//index.html", "/./index.html",
                         "/../index.html", "/index.html%00", "%2Findex.html", "/index%2ehtml%", "index.html"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    AssetResponse r = respond_to(embedded_files(), path);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.mime, "text/plain");
  }
}

}  // namespace
}  // namespace tarnel::host
