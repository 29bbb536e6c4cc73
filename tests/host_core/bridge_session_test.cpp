/*
 * Tests how BridgeSession decides which page calls may pass, plus the bridge script text and the
 * wire helpers around it. The fixture's session stands on a fake command table that records each
 * call it is handed. renew() returns a fresh bridge script, and key_in pulls that script's key
 * out. take() then passes a call on only when it carries the current key, or the prior one until
 * the new one has been used, and comes from the app's own address. Further tests check
 * bridge_script for both transports, the reply and posted-message encodings, and how
 * parse_posted_call and parse_posted_head read a posted call.
 */
#include "host_core/bridge_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/args.h"
#include "host_core/app_address.h"
#include "json/json.h"
#include "support/recording_reply.h"

namespace tarnel::host {
namespace {

using testing::RecordingReply;

// Returns the first quoted lowercase-hex key after "const key = ". A script with no such line
// gives an empty string rather than a failure.
std::string key_in(const std::string& script) {
  std::smatch m;
  if (!std::regex_search(script, m, std::regex("const key = '([0-9a-f]*)'"))) return {};
  return m[1];
}

// A call as the session handed it on.
struct HandedCall {
  std::string name;
  std::string payload;
};

// gtest builds a fresh fixture for each test, so every test starts with a new session, an empty
// `handed` and no presses counted.
class BridgeSessionTest : public ::testing::Test {
 protected:
  // The answer of one call made with `key` from the page at `uri`.
  RecordingReply::Answer call(const std::optional<std::string>& key, const std::string& uri = app_address("index.html"),
                              const std::string& name = "host.app.version", const std::string& args = "{}") {
    auto reply = std::make_shared<RecordingReply>();
    // Designated initializers must follow ScriptCall's member order, which is why name, args and
    // key appear in that sequence here and elsewhere.
    session.take(ScriptCall{.name = name, .args = args, .key = key}, uri, reply);
    auto answer = reply->wait_for();
    return answer.value_or(RecordingReply::Answer{false, "no answer"});
  }

  std::vector<HandedCall> handed;
  // In place of the command table: answers with the call's name, and rejects
  // "no_such_command" as the table would.
  BridgeSession session{[this](std::string_view name, std::string_view payload, const core::ReplyPtr& reply) {
                          handed.push_back({std::string(name), std::string(payload)});
                          if (name == "no_such_command") return reply->reject("unknown command");
                          reply->resolve("\"" + std::string(name) + "\"");
                        },
                        PageSource::embedded, BridgeTransport::webkit_reply, [this] { ++presses; }};
  int presses = 0;
};

// The bridge script's word of a press reaches the opener's rule, never the
// table, and only with the page's key from its own page.
TEST_F(BridgeSessionTest, APressReportedWithTheKeyFromTheOwnPageIsAUserAction) {
  std::string key = key_in(session.renew());
  struct Case {
    std::optional<std::string> key;
    std::string uri;
    bool taken;
  } cases[] = {
      {key, app_address("index.html"), true},
      {std::nullopt, app_address("index.html"), false},
      {std::string(64, '0'), app_address("index.html"), false},
      {key, "https://example.com/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    // Reset for each case, so `presses` counts only that case's press.
    presses = 0;
    auto reply = std::make_shared<RecordingReply>();
    session.take(ScriptCall{.key = c.key, .user_acted = true}, c.uri, reply);
    // A missing answer counts as not taken.
    EXPECT_EQ(reply->wait_for().value_or(RecordingReply::Answer{false, ""}).ok, c.taken);
    EXPECT_EQ(presses, c.taken ? 1 : 0);
  }
  // A press is never handed to the table, whether it was taken or refused.
  EXPECT_TRUE(handed.empty());
}

TEST_F(BridgeSessionTest, TheCurrentKeyFromTheOwnPageReachesTheTable) {
  std::string key = key_in(session.renew());
  // A 64-character key also proves key_in found one; an empty result would stop the test here.
  ASSERT_EQ(key.size(), 64u);
  // The arguments reach the table verbatim, and the table's answer text reaches the page
  // unchanged.
  auto answer = call(key, app_address("index.html"), "host.app.version", R"({"a":1})");
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, "\"host.app.version\"");
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].payload, R"({"a":1})");
}

TEST_F(BridgeSessionTest, CallsWithoutArgumentsReachTheTableWithAnEmptyObject) {
  std::string key = key_in(session.renew());
  // Empty arguments are replaced by "{}" before the table sees them.
  EXPECT_TRUE(call(key, app_address("index.html"), "usb_list", "").ok);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].name, "usb_list");
  EXPECT_EQ(handed[0].payload, "{}");
}

TEST_F(BridgeSessionTest, RefusesWithoutTheKeyOrFromAnotherPage) {
  std::string key = key_in(session.renew());
  std::string wrong = key;
  // Flips only the last character, between '0' and '1'. For example "...a" becomes "...0" and
  // "...0" becomes "...1", giving a key of the same length that differs in one place.
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  struct Case {
    std::optional<std::string> key;
    std::string uri;
  } cases[] = {
      {std::nullopt, app_address("index.html")},
      {"", app_address("index.html")},
      {wrong, app_address("index.html")},
      {key.substr(0, 63), app_address("index.html")},
      {key + "0", app_address("index.html")},
      {key, "https://example.com/"},
      {key, "about:blank"},
      {key, ""},
  };
  // Every reason for refusal gets the same kCallRefused text, whether the key is absent, empty,
  // off by one character, one character short or long, or sent from a foreign page, about:blank or
  // an empty address.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri + " " + c.key.value_or("(none)"));
    auto answer = call(c.key, c.uri);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, kCallRefused);
  }
  EXPECT_TRUE(handed.empty());
}

// A load may start before its script replaced the last one: the key before
// stays good until the new one has been used once.
TEST_F(BridgeSessionTest, ThePriorKeyEndsWhenTheNewOneIsFirstUsed) {
  // Trace: after two renewals both keys work. The first call with `second` ends `first`, so the
  // next call with `first` is refused while `second` keeps working.
  std::string first = key_in(session.renew());
  std::string second = key_in(session.renew());
  ASSERT_NE(first, second);
  EXPECT_TRUE(call(first).ok);
  EXPECT_TRUE(call(second).ok);
  EXPECT_FALSE(call(first).ok);
  EXPECT_TRUE(call(second).ok);
}

TEST_F(BridgeSessionTest, AClosedSessionTakesNothing) {
  std::string key = key_in(session.renew());
  session.close();
  // Closing refuses even the key that was current just before.
  EXPECT_FALSE(call(key).ok);
  EXPECT_FALSE(call("").ok);
}

TEST_F(BridgeSessionTest, TheTablesRejectionReachesThePage) {
  std::string key = key_in(session.renew());
  // The table's own rejection text reaches the page, not the session's kCallRefused.
  auto answer = call(key, app_address("index.html"), "no_such_command");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "unknown command");
}

// These are substring checks, so rewording the script breaks them even when it behaves the same.
// The `window !== window.top` guard keeps the bridge out of frames. The transports differ only in
// the channel checked below.
TEST(BridgeScript, EachTransportHoldsTheKeyAndDefinesTheBridgeInTheTopDocumentOnly) {
  for (auto transport : {BridgeTransport::webkit_reply, BridgeTransport::webview2_messages}) {
    std::string script = bridge_script(transport, "tarnel://app/", "abc123");
    EXPECT_EQ(key_in(script), "abc123");
    EXPECT_NE(script.find("startsWith('tarnel://app/')"), std::string::npos);
    EXPECT_NE(script.find("window !== window.top"), std::string::npos);
    EXPECT_NE(script.find("__TARNEL__"), std::string::npos);
  }
  EXPECT_NE(bridge_script(BridgeTransport::webkit_reply, "tarnel://app/", "k").find("messageHandlers.tarnel"), std::string::npos);
  EXPECT_NE(bridge_script(BridgeTransport::webview2_messages, "tarnel://app/", "k").find("chrome.webview"), std::string::npos);
}

// The page's script refuses arguments above the host's limit itself, with
// the text the host would give, put together around the command's name.
TEST(BridgeScript, RefusesArgumentsAboveTheHostsLimitAsTheHostDoes) {
  // maxArgs must equal core::kMaxArgsBytes. `refusal` is a JSON array of two strings; wrapped
  // around a name, as in around[0] + "usb_list" + around[1], they must equal args_too_large_text
  // for that name.
  for (auto transport : {BridgeTransport::webkit_reply, BridgeTransport::webview2_messages}) {
    std::string script = bridge_script(transport, "tarnel://app/", "k");
    std::smatch limit, refusal;
    ASSERT_TRUE(std::regex_search(script, limit, std::regex("const maxArgs = ([0-9]+);")));
    EXPECT_EQ(limit[1], std::to_string(core::kMaxArgsBytes));
    ASSERT_TRUE(std::regex_search(script, refusal, std::regex("const refusal = (\\[.*\\]);")));
    auto around = Json::parse(refusal[1].str());
    EXPECT_EQ(around[0].get<std::string>() + "usb_list" + around[1].get<std::string>(),
              core::args_too_large_text("usb_list"));
  }
}

// So the window answers a call too large to read from its start.
TEST(BridgeScript, PostsTheIdFirstAndTheArgumentsLast) {
  std::string script = bridge_script(BridgeTransport::webview2_messages, "tarnel://app/", "k");
  // Spreading the message after `id` puts the id first in the JSON text, and `args` is the last
  // member given, so a reader can find the id and name before the arguments.
  EXPECT_NE(script.find("JSON.stringify({ id: last, ...message })"), std::string::npos);
  EXPECT_NE(script.find("post({ name: String(name), key, args: payload })"), std::string::npos);
}

TEST(BridgeReplyText, ValuesAndErrorsAsThePageReadsThem) {
  // Trace: a success value goes into the array as raw JSON, while error text is JSON-quoted with
  // its quotes escaped. posted_answer carries the whole envelope as a string member, and
  // posted_event replaces a channel byte that is not valid UTF-8 instead of passing it on.
  EXPECT_EQ(reply_envelope(true, "{\"a\":1}"), "[true,{\"a\":1}]");
  EXPECT_EQ(reply_envelope(false, "bad \"x\""), "[false,\"bad \\\"x\\\"\"]");
  EXPECT_EQ(posted_answer(7, "[true,null]"), "{\"id\":7,\"answer\":\"[true,null]\"}");
  EXPECT_EQ(posted_event("t\xff", "{}"), "{\"channel\":\"t\xef\xbf\xbd\",\"event\":\"{}\"}");
}

TEST(PostedCall, ReadsTheFourMembers) {
  auto call = parse_posted_call(R"({"name":"usb_list","args":"{\"a\":1}","key":"k","id":3})");
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->call.name, "usb_list");
  EXPECT_EQ(call->call.args, "{\"a\":1}");
  EXPECT_EQ(call->call.key, "k");
  EXPECT_EQ(call->id, 3u);
  // With no "acted" member, the call is not a user action.
  EXPECT_FALSE(call->call.user_acted);
}

TEST(PostedCall, APressIsTheMemberActedBeingTrue) {
  struct Case {
    const char* text;
    bool acted;
  } cases[] = {{R"({"id":1,"key":"k","acted":true})", true}, {R"({"id":1,"key":"k","acted":1})", false},
               {R"({"id":1,"key":"k","acted":"true"})", false}, {R"({"id":1,"key":"k","acted":false})", false}};
  // Only the JSON literal true marks a press; 1 and "true" do not.
  for (const auto& c : cases) EXPECT_EQ(parse_posted_call(c.text).value().call.user_acted, c.acted) << c.text;
}

TEST(PostedCall, MistypedMembersAreEmptyAndAMessageWithoutAnIdIsNone) {
  // Mistyped members come out empty, or as an absent key, yet the call still parses because its id
  // is valid. Everything in `none` fails for want of a usable id, for malformed JSON, or for a
  // byte in a member that is not valid UTF-8.
  auto call = parse_posted_call(R"({"name":5,"args":null,"key":["k"],"id":1})");
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->call.name, "");
  EXPECT_EQ(call->call.args, "");
  EXPECT_FALSE(call->call.key.has_value());
  const char* none[] = {"", "null", "[]", "\"text\"", "{\"name\":\"a\"}", "{\"id\":-1}", "{\"id\":1.5}",
                        "{\"id\":\"1\"}", "{\"id\":1", "{\"id\":1,\"name\":\"\xff\"}"};
  for (const char* text : none) EXPECT_FALSE(parse_posted_call(text).has_value()) << text;
}

TEST(PostedCall, AMessageAboveTheLimitIsReadByItsHeadAlone) {
  // A message longer than kMaxCallBytes is read from its head alone. The id, name and key survive,
  // while the arguments come back empty and flagged as too large.
  std::string big = R"({"id":1,"name":"x","key":"k","args":")" + std::string(kMaxCallBytes, 'a') + "\"}";
  auto call = parse_posted_call(big);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->id, 1u);
  EXPECT_EQ(call->call.name, "x");
  EXPECT_EQ(call->call.key, "k");
  EXPECT_TRUE(call->call.args_too_large);
  EXPECT_TRUE(call->call.args.empty());
}

TEST(PostedHead, ReadsTheOuterMembersBeforeTheArguments) {
  struct Case {
    std::string head;
    std::optional<std::uint64_t> id;
    std::string name;
    std::optional<std::string> key;
  };
  const std::string args(100, 'a');
  // The head reader reads only top-level members, stops at "args", keeps what it read before a
  // cut, and drops mistyped members. Without a non-negative integer id it gives nothing; with one,
  // the call is always flagged too large, as checked below.
  const Case cases[] = {
      {R"({"id":7,"name":"usb_list","key":"k","args":")" + args, 7, "usb_list", "k"},
      // Cut inside the name: what came before it still answers.
      {R"({"id":7,"name":"usb_li)", 7, "", std::nullopt},
      // Members inside other values are not the call's.
      {R"({"x":{"id":3,"name":"a"},"id":4,"key":"k","args":")" + args, 4, "", "k"},
      // After the arguments nothing is read.
      {R"({"id":5,"args":"x","name":"late","key":"k"})", 5, "", std::nullopt},
      {R"({"name":5,"key":["k"],"id":6,"args":")" + args, 6, "", std::nullopt},
      {R"({"name":"a","args":")" + args, std::nullopt, "", std::nullopt},
      {R"({"id":-1,"args":")", std::nullopt, "", std::nullopt},
      {R"({"id":1.5,"args":")", std::nullopt, "", std::nullopt},
      {R"([{"id":1}])", std::nullopt, "", std::nullopt},
      {"", std::nullopt, "", std::nullopt},
      {"not json", std::nullopt, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    auto call = parse_posted_head(c.head);
    ASSERT_EQ(call.has_value(), c.id.has_value());
    if (!call) continue;
    EXPECT_EQ(call->id, *c.id);
    EXPECT_EQ(call->call.name, c.name);
    EXPECT_EQ(call->call.key, c.key);
    EXPECT_TRUE(call->call.args_too_large);
  }
}

TEST(PostedHead, ReadsNoFurtherThanItsBound) {
  // A name of kPostedHeadBytes characters pushes "id" past the bound, so no id is found and the
  // result is nothing.
  std::string head = R"({"name":")" + std::string(kPostedHeadBytes, 'n') + R"(","id":1,"args":"")";
  EXPECT_FALSE(parse_posted_head(head).has_value());
}

TEST(PostedCall, ArgumentsAboveTheTablesLimitAreMarkedAndDropped) {
  // The limit is inclusive: exactly kMaxArgsBytes arguments are kept whole, and one byte more gets
  // them flagged and emptied.
  for (std::size_t size : {core::kMaxArgsBytes, core::kMaxArgsBytes + 1}) {
    SCOPED_TRACE(size);
    auto call = parse_posted_call(R"({"id":1,"name":"x","key":"k","args":")" + std::string(size, 'a') + "\"}");
    ASSERT_TRUE(call.has_value());
    bool too_large = size > core::kMaxArgsBytes;
    EXPECT_EQ(call->call.args_too_large, too_large);
    EXPECT_EQ(call->call.args.size(), too_large ? 0 : size);
  }
}

TEST_F(BridgeSessionTest, ArgumentsTooLargeAreRefusedBeforeTheTable) {
  auto script = session.renew();
  auto reply = std::make_shared<RecordingReply>();
  // The key is valid, so the refusal comes only from args_too_large, and the table is never
  // reached.
  session.take(ScriptCall{.name = "device_info", .args_too_large = true, .key = key_in(script)},
               app_address("index.html"), reply);
  auto answer = reply->wait_for();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->text, core::args_too_large_text("device_info"));
  EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace tarnel::host
