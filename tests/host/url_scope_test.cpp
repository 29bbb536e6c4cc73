/*
 * Checks url_in_scopes and openable_outside. url_in_scopes returns the address to open only when
 * it parses, prints back the same and matches a scope. openable_outside also keeps the window's
 * own dev-server page from being sent outside. Accepted addresses come back with the scheme
 * lower-cased and the rest as given.
 */
#include "host/url_scope.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnel::host {
namespace {

// Five scheme patterns; file, ftp, javascript, data, smb and the app's own scheme are absent and
// so refused.
const std::vector<std::string> kScopes = {"mailto:*", "tel:*", "http://*", "https://*", "sms:*"};

TEST(UrlScope, AllowsTheWindowsSchemes) {
  struct Case {
    const char* url;
    const char* opened;
  } cases[] = {
      {"https://example.com/warranty?sn=1", "https://example.com/warranty?sn=1"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {"mailto:shop@example.com?subject=Report", "mailto:shop@example.com?subject=Report"},
      {"tel:+84901234567", "tel:+84901234567"},
      {"sms:+84901234567?body=hello", "sms:+84901234567?body=hello"},
      {"HTTPS://Example.com/A", "https://Example.com/A"},
      {"Mailto:a@b.c", "mailto:a@b.c"},
      {"https://example.com/a%20b", "https://example.com/a%20b"},
      {"http://[::1]:8080/", "http://[::1]:8080/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto opened = url_in_scopes(c.url, kScopes);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, c.opened);
  }
}

TEST(UrlScope, RefusesEverythingElse) {
  // Refused for different reasons: a scheme outside the list, a missing host, a space or newline,
  // leading whitespace, no scheme, an unprintable parse, or an escaped host that would decode to
  // another address.
  const char* refused[] = {
      "file:///etc/passwd",
      "ftp://example.com/file",
      "javascript:alert(1)",
      "data:text/html,<b>hi</b>",
      "tarnel://app/index.html",
      "smb://server/share",
      "http:example.com",
      "https:///path-without-host",
      "https://exa mple.com",
      "https://example.com/\n",
      " https://example.com",
      "//example.com",
      "/etc/passwd",
      "example.com",
      "garbage",
      "",
      // Parsed, but not printable again.
      "mailto:/.//x",
      "http:/+0as:/..//YY",
      // The decoded host would be another address.
      "https://a%0D%0Ab/x",
      "https://a%3Fb/",
      "https://%3aFb/",
      "https://a%25b/",
      "https://a%2Fb.example/",
  };
  for (const char* url : refused) EXPECT_FALSE(url_in_scopes(url, kScopes).has_value()) << url;
}

// An empty scope list refuses even a valid https address.
TEST(UrlScope, NoScopesOpenNothing) { EXPECT_FALSE(url_in_scopes("https://example.com", {}).has_value()); }

// Only the dev server's own origin is held back. localhost:1420 in any scheme case is refused for
// dev_server pages but opened for embedded ones, while another port such as 5173 is opened.
TEST(UrlScope, TheWindowsOwnPageIsNeverOpenedOutside) {
  struct Case {
    const char* url;
    PageSource source;
    const char* opened;  // nullptr: kept from the desktop's handler
  } cases[] = {
      {"http://localhost:1420/", PageSource::dev_server, nullptr},
      {"HTTP://localhost:1420/settings", PageSource::dev_server, nullptr},
      {"http://localhost:1420/", PageSource::embedded, "http://localhost:1420/"},
      {"http://localhost:5173/", PageSource::dev_server, "http://localhost:5173/"},
      {"https://example.com/", PageSource::dev_server, "https://example.com/"},
      {"https://example.com/", PageSource::embedded, "https://example.com/"},
      {"tarnel://app/index.html", PageSource::embedded, nullptr},
      {"file:///etc/passwd", PageSource::dev_server, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto opened = openable_outside(c.url, kScopes, c.source);
    if (!c.opened) {
      EXPECT_FALSE(opened.has_value());
      continue;
    }
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, c.opened);
  }
}

}  // namespace
}  // namespace tarnel::host
