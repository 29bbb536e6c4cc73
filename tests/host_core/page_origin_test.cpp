#include "host_core/page_origin.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host_core/app_address.h"

namespace tarnel::host {
namespace {

constexpr auto kEmbedded = PageSource::embedded;
constexpr auto kDevServer = PageSource::dev_server;

// The window's own origin, whichever the window serves the files at.
std::string own(const char* rest) { return app_address(rest); }

std::string shouted(const char* rest) {
  std::string origin(app_origin());
  std::transform(origin.begin(), origin.end(), origin.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return origin + rest;
}

TEST(PageOrigin, EachSourceTrustsOnlyItsOwnOrigin) {
  struct Case {
    std::string uri;
    bool embedded;
    bool dev_server;
  } cases[] = {
      {own("index.html"), true, false},
      {own(""), true, false},
      {own("assets/app.js?v=1#top"), true, false},
      {shouted("index.html"), true, false},
      {"tarnel://app/index.html", app_origin() == "tarnel://app/", false},
      {"http://localhost:1420/", false, true},
      {"http://localhost:1420/src/main.tsx", false, true},
      {"http://localhost:1420/?x=1", false, true},
      {"HTTP://LocalHost:1420/", false, true},
      // Look-alikes: another host, port, scheme, or an origin only as a prefix.
      {own("").substr(0, own("").size() - 1), false, false},
      {"https://app.tarnel.invalid/", app_origin() == "https://app.tarnel.invalid/", false},
      {"https://app.tarnel.invalid.example.com/", false, false},
      {"http://app.tarnel.invalid/", false, false},
      {"tarnel://app", false, false},
      {"tarnel://apps/index.html", false, false},
      {"tarnel://app.example.com/index.html", false, false},
      {"tarnel://other/index.html", false, false},
      {"http://localhost:1420", false, false},
      {"http://localhost:14200/", false, false},
      {"http://localhost:142/", false, false},
      {"http://localhost/", false, false},
      {"http://localhost:1420.example.com/", false, false},
      {"http://localhost:1420@example.com/", false, false},
      {"http://127.0.0.1:1420/", false, false},
      {"http://[::1]:1420/", false, false},
      {"https://localhost:1420/", false, false},
      {"ws://localhost:1420/", false, false},
      {"http://example.com/http://localhost:1420/", false, false},
      {"about:blank", false, false},
      {"data:text/html,hi", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(is_own_page(kEmbedded, c.uri), c.embedded);
    EXPECT_EQ(is_own_page(kDevServer, c.uri), c.dev_server);
  }
}

TEST(PageOrigin, TheWindowOpensItsSourcesPage) {
  EXPECT_EQ(page_address(kEmbedded, "index.html"), std::string(app_origin()) + "index.html");
  EXPECT_EQ(page_address(kDevServer, "index.html"), "http://localhost:1420/");
  EXPECT_TRUE(is_own_page(kEmbedded, page_address(kEmbedded, "index.html")));
  EXPECT_TRUE(is_own_page(kDevServer, page_address(kDevServer, "index.html")));
}

}  // namespace
}  // namespace tarnel::host
