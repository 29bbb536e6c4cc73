/*
 * Exercises the updater host rows against a loopback HTTP server that serves a signed manifest
 * offering 0.4.0, along with that build's bytes. The check must report the offer, and
 * download_and_install must overwrite the program file and send its progress events to the channel
 * named in onEvent. A second test points the update source at an unreachable address and expects
 * the check to be answered with a failure, not left hanging.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_table.h"
#include "fake_host.h"
#include "platform/update_target.h"
#include "support/fake_programs.h"
#include "support/loopback_http.h"
#include "support/minisign_keys.h"
#include "support/recording_reply.h"
#include "support/temp_tree.h"

namespace tarnel::app {
namespace {

namespace fs = std::filesystem;

// The page's path through the table: check, then download and install with
// the events going to the listener the call named.
TEST(UpdaterRows, InstallTheOfferedUpdateAndSendItsEventsToTheCallsListener) {
  tarnel::testing::MinisignKey key;
  ASSERT_TRUE(key.ok());
  tarnel::testing::LoopbackHttp server;
  tarnel::testing::TempTree tree;
  tree.write("tarnel", "old program");
  // A build of the offered version: the updater installs nothing else.
  const std::string update = tarnel::testing::read_file(tarnel::testing::update_build("0.4.0"));
  ASSERT_FALSE(update.empty());
  // The update's byte count, which the Started event must carry as content_length.
  const std::string length = std::to_string(update.size());
  // Keyed by this build's update_target so the updater finds its own platform's entry. The
  // signature covers the exact bytes served at /new.
  Json manifest = {{"version", "0.4.0"},
                   {"platforms",
                    {{platform::update_target(), {{"url", server.url("/new")}, {"signature", key.sign(update)}}}}}};
  server.serve("/latest.json", {200, manifest.dump()});
  server.serve("/new", {200, update});

  testing::FakeHost host;
  // The manifest URL, the wrapped public key and a flag that is true here and false in
  // AFailedCheckRejectsTheCall.
  host.source = {server.url("/latest.json"), key.wrapped_public_key(), true};
  // The file the install overwrites, checked after the call.
  host.program = (tree / "tarnel").string();
  inspect::LiveState live;
  CommandTable table(live, host);
  // Unlike the fixture's helper in the table tests, this one does not check for a single delivery.
  auto call = [&](std::string_view name, std::string_view payload) {
    auto reply = tarnel::testing::recording_reply();
    table.invoke(name, payload, reply);
    return reply->wait_for().value_or(tarnel::testing::RecordingReply::Answer{false, "no answer"});
  };

  auto offer = call("host.updater.check", "{}");
  ASSERT_TRUE(offer.ok) << offer.text;
  // current_version comes from FakeHost::version, and the manifest's missing notes and date become
  // null.
  EXPECT_EQ(offer.text, R"({"version":"0.4.0","current_version":"0.3.3","notes":null,"pub_date":null})");
  auto installed = call("host.updater.download_and_install", R"({"onEvent":"listener-7"})");
  ASSERT_TRUE(installed.ok) << installed.text;
  EXPECT_EQ(installed.text, "null");
  EXPECT_EQ(tarnel::testing::read_file(tree / "tarnel"), update);

  auto events = host.events();
  // At least three events means a Started, one or more Progress and a Finished. rfind with
  // position 0 checks that each middle event starts with the Progress prefix.
  ASSERT_GE(events.size(), 3u);
  for (const auto& [channel, text] : events) EXPECT_EQ(channel, "listener-7");
  EXPECT_EQ(events.front().second, R"({"event":"Started","data":{"content_length":)" + length + "}}");
  for (std::size_t i = 1; i + 1 < events.size(); ++i)
    EXPECT_EQ(events[i].second.rfind(R"({"event":"Progress","data":{"chunk_length":)", 0), 0u);
  EXPECT_EQ(events.back().second, R"({"event":"Finished","data":{}})");
  EXPECT_EQ(host.restarts, 0) << "the page asks for the restart itself";
}

TEST(UpdaterRows, AFailedCheckRejectsTheCall) {
  testing::FakeHost host;
  host.source = {"http://updates.example.com/latest.json", "", false};
  inspect::LiveState live;
  CommandTable table(live, host);
  auto reply = tarnel::testing::recording_reply();
  table.invoke("host.updater.check", "{}", reply);
  auto answer = reply->wait_for();
  ASSERT_TRUE(answer);
  // The check gets an answer with ok false.
  EXPECT_FALSE(answer->ok);
}

}  // namespace
}  // namespace tarnel::app
