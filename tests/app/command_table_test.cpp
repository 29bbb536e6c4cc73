/*
 * These tests drive CommandTable through its rows() list and its invoke() entry point against a
 * FakeHost. They check which names exist and where each runs, how each row's prepare step reads
 * its payload, and the exact text each call answers with. Every invoked call goes through the
 * fixture's call() helper, which waits on a recording reply and expects exactly one delivery. Host
 * rows depend on the FakeHost's grants list, so a test that narrows the grants does it before its
 * first call.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fake_host.h"
#include "support/recording_reply.h"

namespace tarnel::app {
namespace {

using testing::FakeHost;

// Front-end names whose row runs as inline_body. The host rows that also run inline are removed
// from the collected set before it is compared with this one.
const std::set<std::string> kInline = {"live_stats",  "usb_verify_start", "usb_verify_status",
                                       "usb_verify_cancel", "open_system", "reveal_file",
                                       "save_to_downloads", "share_airdrop"};

// Host rows, each with a non-empty permission, all expected to run inline.
const std::set<std::string> kHostRows = {"host.app.name", "host.app.version", "host.window.set_fullscreen",
                                         "host.opener.open_url", "host.process.restart"};
// They wait on the network and the disk, so they never hold the window's thread.
const std::set<std::string> kUpdaterRows = {"host.updater.check", "host.updater.download", "host.updater.install",
                                            "host.updater.download_and_install"};

class CommandTableTest : public ::testing::Test {
 protected:
  // Invokes by name and blocks on the recording reply. The test fails unless an answer arrives and
  // was delivered exactly once. With no answer it returns a failed Answer reading "no answer", so
  // the caller's own checks still run and report.
  tarnel::testing::RecordingReply::Answer call(std::string_view name, std::string_view payload = "{}") {
    auto reply = tarnel::testing::recording_reply();
    table.invoke(name, payload, reply);
    auto answer = reply->wait_for();
    EXPECT_TRUE(answer);
    EXPECT_EQ(reply->deliveries(), 1);
    return answer.value_or(tarnel::testing::RecordingReply::Answer{false, "no answer"});
  }
  // Linear search over rows() by exact name. It returns nullptr when nothing matches, which the
  // argument test asserts against before using the row.
  const core::CommandRow* row(std::string_view name) {
    for (const auto& r : table.rows())
      if (r.name == name) return &r;
    return nullptr;
  }

  inspect::LiveState live;
  FakeHost host;
  // Declared after live and host, so both are built before the table and destroyed after it.
  CommandTable table{live, host};
};

// A row with a non-empty permission counts as a host row, and every other row is a front-end row,
// of which there must be exactly 35. The host rows must be kHostRows plus kUpdaterRows; the first
// group runs inline and the updater rows never do.
TEST_F(CommandTableTest, ListsEveryCallableNameWhereItRuns) {
  std::set<std::string> names, inline_names, host_names;
  for (const auto& r : table.rows()) {
    std::string name(r.name);
    // insert reports false in second on a repeat, so a duplicated name fails the test with that
    // name.
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    if (r.runs == core::Runs::inline_body) inline_names.insert(name);
    if (!r.permission.empty()) host_names.insert(name);
  }
  std::set<std::string> front_end;
  for (const auto& n : names)
    if (!host_names.count(n)) front_end.insert(n);
  // The names themselves are the table's: the page's list (command-names.ts)
  // and the fixtures (reply_shape_test) are checked against it.
  EXPECT_EQ(front_end.size(), 35u);
  // The expected host set is the union of both lists, compared as a whole at the next check.
  std::set<std::string> host_expected = kHostRows;
  host_expected.insert(kUpdaterRows.begin(), kUpdaterRows.end());
  EXPECT_EQ(host_names, host_expected);
  for (const auto& n : kHostRows) EXPECT_TRUE(inline_names.count(n)) << n;
  for (const auto& n : kUpdaterRows) EXPECT_FALSE(inline_names.count(n)) << n;
  // With the host rows removed, the comparison that follows concerns front-end names only.
  for (const auto& n : kHostRows) inline_names.erase(n);
  EXPECT_EQ(inline_names, kInline);
}

// Each case calls the row's prepare on Args built from the name and payload, without running the
// body. For secs, 0 and 18446744073709551615 (the largest unsigned 64-bit value) pass, while one
// more, negatives, 2.5, 5.0, 1e3, strings and null fail. Only integer literals in the u64 range
// are read. A payload that is not an object, or not JSON at all, still reports the missing key.
// Rows such as live_stats ignore extra keys, and usb_list even takes an array.
TEST_F(CommandTableTest, ReadsEachCommandsArgumentsByTheirRules) {
  struct Case {
    const char* command;
    const char* payload;
    bool accepted;
    const char* error_mentions;
  };
  const Case cases[] = {
      {"stress_cpu", R"({"secs":0})", true, ""},
      {"stress_cpu", R"({"secs":18446744073709551615})", true, ""},
      {"stress_cpu", R"({"secs":-1})", false, "secs"},
      {"stress_cpu", R"({"secs":2.5})", false, "secs"},
      {"stress_cpu", R"({"secs":5.0})", false, "secs"},
      {"stress_cpu", R"({"secs":1e3})", false, "secs"},
      {"stress_cpu", R"({"secs":18446744073709551616})", false, "secs"},
      {"stress_cpu", R"({"secs":"2"})", false, "secs"},
      {"stress_cpu", R"({"secs":null})", false, "secs"},
      {"stress_cpu", R"({})", false, "secs"},
      {"stress_cpu", R"([5])", false, "secs"},
      {"stress_cpu", "not json", false, "secs"},
      {"usb_verify_start", R"({"mount":"/media/x","maxGb":0})", true, ""},
      {"usb_verify_start", R"({"mount":"/media/x","maxGb":5})", true, ""},
      {"usb_verify_start", R"({"mount":"/media/x","maxGb":-1})", false, "maxGb"},
      {"usb_verify_start", R"({"mount":"/media/x","maxGb":2.5})", false, "maxGb"},
      {"usb_verify_start", R"({"mount":"/media/x","maxGb":"2"})", false, "maxGb"},
      {"usb_verify_start", R"({"maxGb":"2"})", false, "mount"},
      {"usb_verify_start", R"({"mount":5,"maxGb":0})", false, "mount"},
      {"save_to_downloads", R"({"content":"x"})", false, "name"},
      {"save_to_downloads", R"({"name":"a.csv"})", false, "content"},
      {"usb_stock_add", R"({"key":"k","header":"h"})", false, "row"},
      {"usb_stock_add", R"({"key":"","header":"","row":""})", true, ""},
      {"share_airdrop", R"({})", false, "url"},
      {"phone_keys", R"({"action":1})", false, "action"},
      {"open_system", R"({"target":""})", true, ""},
      {"live_stats", R"({"extra":1})", true, ""},
      {"usb_list", "[1,2]", true, ""},
      {"host.window.set_fullscreen", R"({"label":"main"})", false, "value"},
      {"host.window.set_fullscreen", R"({"label":"main","value":"true"})", false, "expected a boolean"},
      {"host.window.set_fullscreen", R"({"value":true})", false, "label"},
      {"host.opener.open_url", "{}", false, "url"},
      {"host.updater.download", "{}", false, "onEvent"},
      {"host.updater.download_and_install", R"({"onEvent":1})", false, "onEvent"},
      {"host.updater.download_and_install", R"({"onEvent":"c1"})", true, ""},
  };
  for (const auto& c : cases) {
    // Labels every failure in this iteration with the command and its payload.
    SCOPED_TRACE(std::string(c.command) + " " + c.payload);
    const core::CommandRow* r = row(c.command);
    // ASSERT stops the test here, since a null row would be dereferenced just below.
    ASSERT_NE(r, nullptr);
    auto work = r->prepare(core::Args(r->name, c.payload));
    EXPECT_EQ(work.ok(), c.accepted);
    if (!work.ok()) {
      // A rejection must name both the offending key and the command, so the page can tell which
      // argument of which call was wrong.
      EXPECT_NE(work.error().find(c.error_mentions), std::string::npos) << work.error();
      EXPECT_NE(work.error().find(c.command), std::string::npos) << work.error();
    }
  }
}

// Goes through invoke and compares both the ok flag and the exact answer text. Bad arguments read
// "invalid args `key` for command `name`: reason". Unknown names read "command X not found",
// matched case-sensitively and without trimming: the trailing-space case keeps its space, giving
// two spaces. host.app.version answers even with a payload that is not JSON.
TEST_F(CommandTableTest, AnswersEveryCallOnce) {
  struct Case {
    const char* name;
    const char* payload;
    bool ok;
    const char* answer;
  };
  const Case cases[] = {
      {"usb_verify_status", "{}", true,
       R"({"running":false,"mount":"","phase":"","target_bytes":0,"written_bytes":0,"verified_bytes":0,)"
       R"("bad_bytes":0,"first_bad_at":null,"write_mbs":null,"read_mbs":null,"error":null})"},
      {"usb_verify_cancel", "{}", true, "null"},
      {"usb_verify_start", R"({"mount":"/not/a/stick","maxGb":0})", true, "false"},
      {"share_airdrop", R"({"url":"https://x"})", true, "false"},
      {"share_airdrop", "{}", false, "invalid args `url` for command `share_airdrop`: command share_airdrop missing required key url"},
      {"stress_cpu", R"({"secs":"2"})", false,
       "invalid args `secs` for command `stress_cpu`: invalid type: string \"2\", expected u64"},
      {"host.app.name", "{}", true, "\"Tarnel\""},
      {"host.app.version", "not json", true, "\"0.3.3\""},
      {"host.window.set_fullscreen", R"({"label":"main","value":true})", true, "null"},
      {"host.window.set_fullscreen", R"({"label":"other","value":true})", false, "window other not found"},
      {"host.opener.open_url", R"({"url":"sms:+84901234567"})", true, "null"},
      {"host.process.restart", "{}", true, "null"},
      {"no_such_command", "{}", false, "command no_such_command not found"},
      {"Usb_verify_status", "{}", false, "command Usb_verify_status not found"},
      {"usb_verify_status ", "{}", false, "command usb_verify_status  not found"},
      {"", "{}", false, "command  not found"},
      {"host.nope", "{}", false, "command host.nope not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = call(c.name, c.payload);
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.text, c.answer);
  }
  // Only the "main" window call reached set_fullscreen. The "other" label was refused first, since
  // FakeHost::has_window knows no other label.
  EXPECT_EQ(host.fullscreen, (std::vector<bool>{true}));
  EXPECT_EQ(host.opened, (std::vector<std::string>{"sms:+84901234567"}));
  EXPECT_EQ(host.restarts, 1);
}

TEST_F(CommandTableTest, AnUnknownNameIsEchoedOnlyInPart) {
  // A 5000-character unknown name still gets a failed answer under 120 characters, so the name is
  // echoed only cut short.
  auto answer = call(std::string(5000, 'n'));
  EXPECT_FALSE(answer.ok);
  EXPECT_LT(answer.text.size(), 120u);
}

TEST_F(CommandTableTest, HostRowsRunOnlyWhatTheContextGrants) {
  // Narrowed to a single grant. Every other host row answers "command X not allowed" even with a
  // payload it would accept, and nothing reaches the host: no restart, open or fullscreen is
  // recorded.
  host.grants = {"host.app.version"};
  EXPECT_EQ(call("host.app.version").text, "\"0.3.3\"");
  for (const char* name : {"host.app.name", "host.process.restart", "host.window.set_fullscreen"}) {
    SCOPED_TRACE(name);
    auto answer = call(name, R"({"label":"main","value":true})");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "command " + std::string(name) + " not allowed");
  }
  EXPECT_EQ(call("host.opener.open_url", R"({"url":"https://example.com"})").text,
            "command host.opener.open_url not allowed");
  for (const char* name : {"host.updater.check", "host.updater.install"})
    EXPECT_EQ(call(name).text, "command " + std::string(name) + " not allowed");
  EXPECT_EQ(call("host.updater.download_and_install", R"({"onEvent":"c1"})").text,
            "command host.updater.download_and_install not allowed");
  EXPECT_EQ(host.restarts, 0);
  EXPECT_TRUE(host.opened.empty());
  EXPECT_TRUE(host.fullscreen.empty());
}

TEST_F(CommandTableTest, TheOpenersFailureIsTheCallersError) {
  // The host's open_url failure string becomes the answer text unchanged, with ok false.
  host.open_failure = "url file:///etc/passwd is not allowed to be opened";
  auto answer = call("host.opener.open_url", R"({"url":"file:///etc/passwd"})");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "url file:///etc/passwd is not allowed to be opened");
}

TEST_F(CommandTableTest, CancelWithNoRunAnswersNullAndStartsNothing) {
  EXPECT_EQ(call("usb_verify_cancel").text, "null");
  // find returns 1 because the running key comes right after the opening brace. Cancelling with no
  // run left the status untouched.
  EXPECT_EQ(call("usb_verify_status").text.find("\"running\":false"), 1u);
}

}  // namespace
}  // namespace tarnel::app
