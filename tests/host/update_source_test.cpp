/*
 * Checks update_source, which chooses the update endpoint and public key. The
 * TARNEL_TEST_UPDATE_ENDPOINT and TARNEL_TEST_UPDATE_PUBKEY variables replace the configured
 * values, and allow loopback HTTP, only in an automation run with both set and a non-empty
 * endpoint.
 */
#include "host/update_source.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

namespace tarnel::host {
namespace {

using tarnel::testing::ScopedEnv;

TEST(UpdateSource, OnlyAnAutomationRunTakesATestServerAndKey) {
  UpdaterSettings settings{{"https://updates.tarnel.app/latest.json"}, "cHVia2V5", "passive"};
  struct Case {
    bool automation;
    const char* endpoint;
    const char* pubkey;
    bool overridden;
  };
  // In every other case the configured first endpoint and key are kept and loopback HTTP stays
  // off.
  const Case cases[] = {
      {false, nullptr, nullptr, false},
      {false, "http://127.0.0.1:9/latest.json", "dGVzdA==", false},
      {true, nullptr, nullptr, false},
      {true, "http://127.0.0.1:9/latest.json", nullptr, false},
      {true, "", "dGVzdA==", false},
      {true, "http://127.0.0.1:9/latest.json", "dGVzdA==", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.automation) + " " + (c.endpoint ? c.endpoint : "-") + " " +
                 (c.pubkey ? c.pubkey : "-"));
    ScopedEnv endpoint("TARNEL_TEST_UPDATE_ENDPOINT", c.endpoint);
    ScopedEnv pubkey("TARNEL_TEST_UPDATE_PUBKEY", c.pubkey);
    auto source = update_source(settings, c.automation);
    if (c.overridden) {
      EXPECT_EQ(source.endpoint, c.endpoint);
      EXPECT_EQ(source.pubkey, c.pubkey);
      EXPECT_TRUE(source.allow_loopback_http);
    } else {
      EXPECT_EQ(source.endpoint, "https://updates.tarnel.app/latest.json");
      EXPECT_EQ(source.pubkey, "cHVia2V5");
      EXPECT_FALSE(source.allow_loopback_http);
    }
  }
}

}  // namespace
}  // namespace tarnel::host
