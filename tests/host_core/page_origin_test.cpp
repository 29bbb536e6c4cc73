#include "host_core/page_origin.h"

#include <gtest/gtest.h>

namespace tarnel::host {
namespace {

constexpr auto kEmbedded = PageSource::embedded;
constexpr auto kDevServer = PageSource::dev_server;

TEST(PageOrigin, EachSourceTrustsOnlyItsOwnOrigin) {
  struct Case {
    const char* uri;
    bool embedded;
    bool dev_server;
  } cases[] = {
      {"tarnel://app/index.html", true, false},
      {"tarnel://app/", true, false},
      {"tarnel://app/assets/app.js?v=1#top", true, false},
      {"TARNEL://APP/index.html", true, false},
      {"http://localhost:1420/", false, true},
      {"http://localhost:1420/src/main.tsx", false, true},
      {"http://localhost:1420/?x=1", false, true},
      {"HTTP://LocalHost:1420/", false, true},
      // Look-alikes: another host, port, scheme, or an origin only as a prefix.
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
  EXPECT_EQ(page_address(kEmbedded, "index.html"), "tarnel://app/index.html");
  EXPECT_EQ(page_address(kDevServer, "index.html"), "http://localhost:1420/");
  EXPECT_TRUE(is_own_page(kEmbedded, page_address(kEmbedded, "index.html")));
  EXPECT_TRUE(is_own_page(kDevServer, page_address(kDevServer, "index.html")));
}

}  // namespace
}  // namespace tarnel::host
