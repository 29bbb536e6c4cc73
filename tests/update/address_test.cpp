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
      {"http://[::1]:8080/x", true, true},
      {"http://127.0.0.2/x", true, false},
      {"http://localhost.example.com/x", true, false},
      {"http://127.0.0.1@example.com/x", true, false},
      {"ftp://127.0.0.1/x", true, false},
      {"file:///usr/bin/tarnel", true, false},
      {"not an address", true, false},
      {"", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(!address_refused(c.url, c.with_loopback), c.accepted);
  }
}

}  // namespace
}  // namespace tarnel::update
