/*
 * Runs the ios_devices command against a FakeUsbmuxd holding one device, then checks the device
 * record the table answers with and every request the fake received. ios_devices() waits up to
 * sixty seconds and parses the answer text as JSON, returning a null Config when no answer came.
 * phone() builds the device entry, and each case overrides or adds fields through extra.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/command_table.h"
#include "fake_host.h"
#include "phones/fake_usbmuxd.h"
#include "support/recording_reply.h"
#include "support/scoped_env.h"

namespace tarnel::app {
namespace {

using Config = nlohmann::json;

// What the phone page gets from the table: the daemon (Apple's service on
// Windows) is asked, the device is read plainly or through TLS, and nothing
// ever pairs.
class IosCommandTest : public ::testing::Test {
 protected:
  Config ios_devices() {
    auto reply = tarnel::testing::recording_reply();
    table.invoke("ios_devices", "{}", reply);
    auto answer = reply->wait_for(std::chrono::seconds(60));
    EXPECT_TRUE(answer && answer->ok);
    return answer ? Config::parse(answer->text) : Config();
  }

  inspect::LiveState live;
  testing::FakeHost host;
  CommandTable table{live, host};
};

Config phone(Config extra) {
  Config d = {{"udid", "PHONE"}, {"id", 1},
              {"values", {{"DeviceName", "Anna's iPhone"}, {"ProductType", "iPhone15,2"}, {"ProductVersion", "17.5.1"}}},
              {"battery", {{"CurrentCapacity", 81}}}};
  // update replaces same-named keys and adds new ones such as tls and paired, leaving the rest of
  // the entry as it was.
  d.update(extra);
  return d;
}

// A fresh fake runs for each case. Status ok brings the name, the model name read from ProductType
// iPhone15,2 as "iPhone 14 Pro", and a battery object. Without a pairing record the status is
// locked, with an empty name and model and no battery object.
TEST_F(IosCommandTest, ReadsTrustedPhonesPlainlyAndThroughTlsAndNeverPairs) {
  struct Case {
    const char* what;
    Config device;
    const char* status;
    const char* name;
    bool tls;
  };
  const Case cases[] = {
      {"plain text", phone(Config::object()), "ok", "Anna's iPhone", false},
      {"TLS 1.2 and newer only", phone({{"tls", "1.2"}, {"diagnostics_tls", true}}), "ok", "Anna's iPhone", true},
      {"no pairing record", phone({{"tls", "1.2"}, {"paired", false}}), "locked", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tarnel::testing::FakeUsbmuxd fake(Config{{"devices", {c.device}}});
    ASSERT_TRUE(fake.started());
    Config list = ios_devices();
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["status"], c.status) << list[0].dump();
    EXPECT_EQ(list[0]["name"], c.name);
    EXPECT_EQ(list[0]["model_name"], c.status == std::string("ok") ? "iPhone 14 Pro" : "");
    EXPECT_EQ(list[0]["battery"].is_object(), c.status == std::string("ok"));

    bool tls = false;
    for (const auto& r : fake.requests()) {
      SCOPED_TRACE(r.dump());
      // Any single request on the tls channel is enough to count the case as read through TLS.
      tls |= r["channel"] == "tls";
      // No request may save a pair record or ask to pair or validate a pairing.
      EXPECT_NE(r["request"].value("MessageType", ""), "SavePairRecord");
      for (const char* pairing : {"Pair", "ValidatePair"}) EXPECT_NE(r["request"].value("Request", ""), pairing);
    }
    EXPECT_EQ(tls, c.tls);
  }
}

TEST_F(IosCommandTest, NoServiceGivesTheNoUsbmuxdRecord) {
  // Points the daemon address at loopback port 1, where nothing listens. The command still
  // succeeds, with a single no_usbmuxd record.
  tarnel::testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", "127.0.0.1:1");
  Config list = ios_devices();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["status"], "no_usbmuxd");
}

}  // namespace
}  // namespace tarnel::app
