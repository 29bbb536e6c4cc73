#include "host_core/url_scope.h"

#include <gtest/gtest.h>

#include <vector>

#include "host_core/app_scopes.h"

namespace tarnel::host {
namespace {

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
      // Passed on as written: no escape decoded, re-encoded or changed in case.
      {"https://example.com/a%2Fb?q=%41#%7e", "https://example.com/a%2Fb?q=%41#%7e"},
      {"mailto:a@b.c?subject=%0d%0aBcc", "mailto:a@b.c?subject=%0d%0aBcc"},
      {"https://example.com/./a/../b", "https://example.com/./a/../b"},
      {"https://user:pa%40ss@example.com/", "https://user:pa%40ss@example.com/"},
      {"https://%65xample.com/", "https://%65xample.com/"},
      {"https://[::1]:8443/x", "https://[::1]:8443/x"},
      {"http://[2001:db8::7]/", "http://[2001:db8::7]/"},
      {"https://xn--80ak6aa92e.com/", "https://xn--80ak6aa92e.com/"},
      // Dot segments that leave no "//" at the start are harmless.
      {"mailto:/./x", "mailto:/./x"},
      {"tel:a/../b", "tel:a/../b"},
      {"sms:+1?body=a//b", "sms:+1?body=a//b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto opened = url_in_scopes(c.url, kAppScopes);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, c.opened);
  }
}

TEST(UrlScope, RefusesEverythingElse) {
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
  };
  for (const char* url : refused) EXPECT_FALSE(url_in_scopes(url, kAppScopes).has_value()) << url;
}

// A host that decodes to something a handler would read as more than a host.
TEST(UrlScope, RefusesHostsThatDecodeToMoreThanAHost) {
  const char* refused[] = {
      "https://a%0D%0Ab/x", "https://a%0Ab/",     "https://a%00b/",      "https://a%7Fb/",
      "https://a%20b/",     "https://a%09b/",     "https://a%3Fb/",      "https://a%2Fb/",
      "https://a%23b/",     "https://a%40b/",     "https://a%3Ab/",      "https://a%5Cb/",
      "https://a%5Bb%5D/",  "https://a%25b/",     "https://a%3Cb%3E/",   "https://a%7Cb/",
      "https://a%5Eb/",     "https://a%FFb/",     "https://%5B::1%5D/",  "https://[example.com]/",
      "https://[::1%25eth0]/", "https://evil.example\\@example.com/", "http://a\\b/",
  };
  for (const char* url : refused) EXPECT_FALSE(url_in_scopes(url, kAppScopes).has_value()) << url;
}

// Read back without a host, these have a path starting with "//" that the
// next parser would take for one.
TEST(UrlScope, RefusesAddressesAParserCannotPrintBack) {
  const char* refused[] = {"mailto:/.//x",   "t:/.//", "tel:/..//x/y", "sms:/./..//z", "mailto:/a/..//b",
                           "http:/+0as:/..//YY", "mailto:/%2e//x", "tel:/%2E%2e//x", "mailto:a/../..//x"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(url_in_scopes(url, kAppScopes).has_value());
    EXPECT_FALSE(url_in_scopes(url, std::vector<std::string>{"*"}).has_value());
  }
}

TEST(UrlScope, NoScopesOpenNothing) { EXPECT_FALSE(url_in_scopes("https://example.com", {}).has_value()); }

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
    auto opened = openable_outside(c.url, kAppScopes, c.source);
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
