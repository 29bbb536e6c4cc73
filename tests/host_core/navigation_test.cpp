#include "host_core/navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "host_core/app_address.h"

namespace tarnel::host {
namespace {

const std::vector<std::string> kScopes = {"mailto:*", "tel:*", "http://*", "https://*", "sms:*"};

TEST(Navigation, TheOwnPageStaysAndOtherAddressesGoToTheOpenerWhenTheScopesAllow) {
  using K = NavigationKind;
  std::string own = app_address("index.html");
  struct Case {
    std::string uri;
    K kind;
    bool stay;
    const char* opened;  // nullptr: nowhere
  } cases[] = {
      {own, K::in_view, true, nullptr},
      {own + "#/settings", K::in_view, true, nullptr},
      {"about:blank", K::in_view, true, nullptr},
      {"data:text/html,x", K::in_view, true, nullptr},
      {"blob:" + own + "1234", K::in_view, true, nullptr},
      {"https://example.com/a", K::in_view, false, "https://example.com/a"},
      {"HTTPS://example.com/", K::in_view, false, "https://example.com/"},
      {"mailto:a@b.c", K::in_view, false, "mailto:a@b.c"},
      {"file:///etc/passwd", K::in_view, false, nullptr},
      {"javascript:alert(1)", K::in_view, false, nullptr},
      {"mailto:/.//x", K::in_view, false, nullptr},
      {"http:/+0as:/..//YY", K::in_view, false, nullptr},
      {"", K::in_view, false, nullptr},
      // A second window is never made: not for the app's own page either.
      {own, K::new_window, false, nullptr},
      {"about:blank", K::new_window, false, nullptr},
      {"https://example.com/", K::new_window, false, "https://example.com/"},
      {"sms:+84901234567", K::new_window, false, "sms:+84901234567"},
      {"ftp://example.com/", K::new_window, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    NavigationDecision d = decide_navigation(PageSource::embedded, c.uri, c.kind, kScopes);
    EXPECT_EQ(d.stay, c.stay);
    EXPECT_EQ(d.open_outside, c.opened ? std::optional<std::string>(c.opened) : std::nullopt);
  }
}

TEST(Navigation, ADevelopmentBuildKeepsItsServersPageInTheWindow) {
  auto d = decide_navigation(PageSource::dev_server, "http://localhost:1420/x", NavigationKind::in_view, kScopes);
  EXPECT_TRUE(d.stay);
  d = decide_navigation(PageSource::dev_server, "http://localhost:1420/x", NavigationKind::new_window, kScopes);
  EXPECT_FALSE(d.stay);
  EXPECT_FALSE(d.open_outside.has_value());
}

}  // namespace
}  // namespace tarnel::host
