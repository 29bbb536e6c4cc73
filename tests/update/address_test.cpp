/*
 * Tests address_refused, which returns no value for an accepted address and a reason for a refused
 * one. The second argument allows plain http to loopback hosts.
 */
#include "update/address.h"

#include <gtest/gtest.h>

namespace tarnel::update {
namespace {

TEST(UpdateAddress, TakesHttpsAndOnlyAllowedLoopbackHttp) {
  struct Case {
    const char* url;
    bool with_loopback;
    bool accepted;
  };
  const Case cases[] = {
      {"https://updates.tarnel.app/latest.json", false, true},
      {"HTTPS://updates.tarnel.app/x", false, true},
      {"http://updates.tarnel.app/latest.json", false, false},
      {"http://updates.tarnel.app/latest.json", true, false},
      {"http://127.0.0.1:8080/latest.json", false, false},
      {"http://127.0.0.1:8080/latest.json", true, true},
      {"http://localhost:8080/x", true, true},
      {"HTTP://LocalHost:8080/x", true, true},
      {"http://[::1]:8080/x", true, true},
      {"http://127.0.0.2/x", true, false},
      {"http://127.1/x", true, false},
      {"http://[::2]/x", true, false},
      {"http://[::ffff:127.0.0.1]/x", true, false},
      {"http://localhost.example.com/x", true, false},
      {"http://127.0.0.1@example.com/x", true, false},
      {"ftp://127.0.0.1/x", true, false},
      {"file:///usr/bin/tarnel", true, false},
      {"not an address", true, false},
      {"", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // An address is accepted exactly when no reason comes back.
    EXPECT_EQ(!address_refused(c.url, c.with_loopback), c.accepted);
  }
}

// Read by one grammar everywhere, so every system gives the same reason.
TEST(UpdateAddress, SaysWhyItRefuses) {
  // Two reasons cover every case: a scheme other than https, or text the grammar cannot read as an
  // address.
  const std::string invalid = "is not a valid address", not_https = "is not an https address";
  struct Case {
    const char* url;
    const std::string& reason;
  };
  const Case cases[] = {
      {"ftp://127.0.0.1/x", not_https},
      {"file:///usr/bin/tarnel", not_https},
      {"http://updates.tarnel.app/x", not_https},
      {"not an address", invalid},
      {"", invalid},
      {"https:///x", invalid},
      {"https:updates.tarnel.app", invalid},
      {"http://[::1/x", invalid},
      {"https://updates.tarnel.app\\@evil.example/x", invalid},
      {"https://upd ates.tarnel.app/x", invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Loopback is allowed here, so an http address to a public host still gets the https reason.
    auto refused = address_refused(c.url, true);
    ASSERT_TRUE(refused.has_value());
    // Each reason has the form "the address <url> <reason>".
    EXPECT_EQ(*refused, "the address " + std::string(c.url) + " " + c.reason);
  }
}

TEST(UpdateAddress, EchoesOnlyAShortPrefix) {
  // The address is over 500 characters long, so echoing it whole would make a long message.
  std::string url = "ftp://" + std::string(500, 'a') + "/x";
  auto refused = address_refused(url, true);
  ASSERT_TRUE(refused.has_value());
  // The reason quotes only a prefix, which keeps the whole message under 120 characters.
  EXPECT_LT(refused->size(), 120u);
}

}  // namespace
}  // namespace tarnel::update
