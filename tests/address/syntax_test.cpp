/*
 * Table tests for address::parse. One table lists accepted addresses with the scheme, authority
 * flag, host, IP-literal flag and path each must yield. The other lists texts that parse must
 * refuse.
 */
#include "address/syntax.h"

#include <gtest/gtest.h>

namespace tarnel::address {
namespace {

TEST(AddressSyntax, ReadsTheParts) {
  struct Case {
    const char* text;
    const char* scheme;
    bool authority;
    const char* host;
    bool ip_literal;
    const char* path;
  } cases[] = {
      {"https://example.com/a/b?q=1#f", "https", true, "example.com", false, "/a/b"},
      {"https://user:pw@Example.com:8443", "https", true, "Example.com", false, ""},
      {"http://[::1]:80/x", "http", true, "::1", true, "/x"},
      {"http://[2001:db8::7]/", "http", true, "2001:db8::7", true, "/"},
      {"http://[::ffff:192.0.2.1]/", "http", true, "::ffff:192.0.2.1", true, "/"},
      {"http://[1:2:3:4:5:6:7:8]/", "http", true, "1:2:3:4:5:6:7:8", true, "/"},
      {"http://192.0.2.1/", "http", true, "192.0.2.1", false, "/"},
      {"https://%65xample.com/", "https", true, "%65xample.com", false, "/"},
      {"file:///etc/passwd", "file", true, "", false, "/etc/passwd"},
      {"mailto:a@b.c?subject=%0d%0a", "mailto", false, "", false, "a@b.c"},
      {"tel:+84901234567", "tel", false, "", false, "+84901234567"},
      {"mailto:/.//x", "mailto", false, "", false, "/.//x"},
      {"x-y.z+1:", "x-y.z+1", false, "", false, ""},
      {"s:a?b?c/d#e?f/", "s", false, "", false, "a"},
  };
  for (const auto& c : cases) {
    // ASSERT_TRUE leaves the whole test at the first address that fails to parse, so the checks
    // below never read an empty optional.
    SCOPED_TRACE(c.text);
    auto parts = parse(c.text);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->has_authority, c.authority);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(parts->ip_literal, c.ip_literal);
    EXPECT_EQ(parts->path, c.path);
  }
}

// The refusals cover empty or scheme-less text, schemes that start with a digit or hold a space or
// underscore, and bad or dangling percent escapes. They also cover raw non-ASCII or reserved
// characters, bad ports and user info, and bracketed hosts that are not plain IPv6: zone ids,
// future forms, wrong group counts, a doubled "::", and bad embedded IPv4.
TEST(AddressSyntax, RefusesWhatTheGrammarDoesNot) {
  const char* refused[] = {
      "", ":", "//example.com", "/etc/passwd", "example.com", "1http://a/", "ht tp://a/", "h_t://a/",
      "https://exa mple.com", "https://a\\b/", "https://a%zzb/", "https://a%4/", "https://a/%",
      "https://a/\xc3\xa4", "https://a/<b>", "https://a/?q=\"", "https://a/#x#y", "https://a^b/",
      "https://a:8x/", "https://a@b@c/", "https://[example.com]/", "https://[::1%25eth0]/",
      "https://[v1.x]/", "https://[::1/", "https://[::1]x/", "http://[1:2:3:4:5:6:7]/",
      "http://[1:2:3:4:5:6:7:8:9]/", "http://[1::2::3]/", "http://[:1]/", "http://[1:]/",
      "http://[12345::]/", "http://[::256.0.0.1]/", "http://[::1.2.3]/", "http://[::01.2.3.4]/",
  };
  // Streaming the text tags each failure with the address that was wrongly accepted.
  for (const char* text : refused) EXPECT_FALSE(parse(text).has_value()) << text;
}

}  // namespace
}  // namespace tarnel::address
