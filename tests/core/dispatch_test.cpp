/*
 * Checks dispatch over small CommandRow tables built in the test, answering into a RecordingReply
 * and optionally checking Grants. Rows come from reads and answers, which wrap a plain function
 * into a Prepare step. The tests cover byte-exact name matching, the difference between a fallback
 * answer and an error text, permission checks, how unreadable or oversized arguments are reported,
 * and that a blocked task holds back neither inline commands nor other tasks.
 */
#include "core/dispatch.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/recording_reply.h"

namespace tarnel::core {
namespace {

using testing::recording_reply;
using testing::RecordingReply;

struct Call {
  bool handled;
  std::shared_ptr<RecordingReply> reply;
};

// grants defaults to an empty Grants; the permission test shows that an empty Grants refuses any
// row that names a permission.
Call call(std::span<const CommandRow> table, std::string_view name, std::string_view payload = "{}",
          const Grants& grants = {}) {
  auto reply = recording_reply();
  bool handled = dispatch(table, name, payload, reply, grants);
  return {handled, reply};
}

// A Prepare with no arguments that always answers the given text as a JSON string.
Prepare answers(const char* text) {
  return reads([text] { return Json(text); });
}

TEST(Dispatch, MatchesNamesExactlyAndLeavesOthersUnanswered) {
  const std::vector<CommandRow> table = {{"live_stats", Runs::inline_body, nullptr, answers("live")},
                                          {"usb_list", Runs::task, nullptr, answers("list")}};
  EXPECT_EQ(call(table, "live_stats").reply->wait_for()->text, "\"live\"");
  EXPECT_EQ(call(table, "usb_list").reply->wait_for()->text, "\"list\"");
  // The explicit length of 15 keeps the NUL and the bytes after it. A match on only the first ten
  // bytes, as a C-string comparison would give, must therefore not count.
  const std::string with_nul("live_stats\0junk", 15);
  for (std::string_view miss : {std::string_view("Live_stats"), std::string_view("live_stats "),
                                std::string_view(" live_stats"), std::string_view("live_stat"),
                                std::string_view(""), std::string_view(with_nul)}) {
    SCOPED_TRACE(std::string(miss));
    auto c = call(table, miss);
    EXPECT_FALSE(c.handled);
    EXPECT_FALSE(c.reply->answered());
  }
}

TEST(Dispatch, AFailureAnswersTheFallbackOrRejectsOnce) {
  auto throws = reads([]() -> Json { throw std::runtime_error("boom"); });
  auto refuses = reads([]() -> Result<Json> { return Error{"window other not found"}; });
  auto reader_throws = Prepare([](const Args&) -> Result<Work> { throw std::runtime_error("reader broke"); });
  // Worked outcomes. A throwing body with a fallback answers that fallback as ok. With
  // std::nullopt it answers "command <name> failed: <what>". A body returning Error answers that
  // text verbatim. A throwing argument reader answers "invalid args for command `<name>`: <what>".
  // Each case gets exactly one delivery.
  const std::vector<CommandRow> table = {
      {"task_cmd", Runs::task, Json::array(), throws},
      {"inline_cmd", Runs::inline_body, false, throws},
      {"no_fallback", Runs::inline_body, std::nullopt, throws},
      {"refusing", Runs::inline_body, std::nullopt, refuses},
      {"bad_reader", Runs::task, nullptr, reader_throws},
  };
  struct Case {
    const char* name;
    bool ok;
    const char* text;
  } cases[] = {
      {"task_cmd", true, "[]"},
      {"inline_cmd", true, "false"},
      {"no_fallback", false, "command no_fallback failed: boom"},
      {"refusing", false, "window other not found"},
      {"bad_reader", false, "invalid args for command `bad_reader`: reader broke"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = call(table, c.name);
    auto answer = r.reply->wait_for();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ok, c.ok);
    EXPECT_EQ(answer->text, c.text);
    EXPECT_EQ(r.reply->deliveries(), 1);
  }
}

// The fifth field names the permission the row needs. Grants is asked with that name; a refusing
// Grants and an empty one both get "command <name> not allowed".
TEST(Dispatch, ARowThatNeedsAPermissionRunsOnlyWhenGranted) {
  const std::vector<CommandRow> table = {
      {"host.app.name", Runs::inline_body, std::nullopt, answers("Tarnel"), "host.app.name"}};
  auto grant_all = [](std::string_view) { return true; };
  auto grant_none = [](std::string_view) { return false; };
  EXPECT_EQ(call(table, "host.app.name", "{}", grant_all).reply->wait_for()->text, "\"Tarnel\"");
  for (const Grants& grants : {Grants(grant_none), Grants()}) {
    auto answer = call(table, "host.app.name", "{}", grants).reply->wait_for();
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->text, "command host.app.name not allowed");
  }
}

TEST(Dispatch, ArgumentTextsThatCannotBeReadAreInvalidNotMissing) {
  const std::vector<CommandRow> table = {
      {"phone_keys", Runs::inline_body, nullptr, reads([](const std::string& a) { return Json(a); }, Text{"action"})},
      {"usb_list", Runs::inline_body, nullptr, answers("list")}};
  // kMaxArgsBytes bytes of 'x' plus the surrounding object is over the limit, so this payload is
  // too large to read.
  const std::string huge = R"({"action":")" + std::string(kMaxArgsBytes, 'x') + R"("})";
  // Text that will not parse, including a lone surrogate and 1e400, is reported as "not valid
  // JSON". An array parses but lacks the key, so it is reported as missing. Every message stays
  // under 300 characters.
  struct Case {
    const char* what;
    std::string payload;
    const char* mentions;
  } cases[] = {
      {"a lone surrogate", R"({"action":"\ud800"})", "not valid JSON"},
      {"a number out of range", R"({"action":1e400})", "not valid JSON"},
      {"trailing text", R"({"action":"up"} x)", "not valid JSON"},
      {"not JSON", "not json", "not valid JSON"},
      {"too large to read", huge, "larger than"},
      {"not an object", "[1]", "missing required key action"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answer = call(table, "phone_keys", c.payload).reply->wait_for();
    EXPECT_FALSE(answer->ok);
    EXPECT_NE(answer->text.find("invalid args"), std::string::npos) << answer->text;
    EXPECT_NE(answer->text.find(c.mentions), std::string::npos) << answer->text;
    EXPECT_LT(answer->text.size(), 300u);
  }
  // A command without arguments ignores what it was sent, unless it is too large to read.
  EXPECT_TRUE(call(table, "usb_list", "not json").reply->wait_for()->ok);
  EXPECT_FALSE(call(table, "usb_list", huge).reply->wait_for()->ok);
}

// A 100000-digit string given for a u64 is refused as "expected u64". The answer quotes only part
// of the value, staying under 300 characters.
TEST(Dispatch, ABadValueIsEchoedOnlyInPart) {
  const std::vector<CommandRow> table = {
      {"stress_cpu", Runs::inline_body, nullptr, reads([](std::uint64_t) { return Json(0); }, U64{"secs"})}};
  auto answer = call(table, "stress_cpu", R"({"secs":")" + std::string(100000, '9') + R"("})").reply->wait_for();
  EXPECT_FALSE(answer->ok);
  EXPECT_NE(answer->text.find("expected u64"), std::string::npos);
  EXPECT_LT(answer->text.size(), 300u);
}

// The same blocking check as in the table tests, but against rows built with reads and answers and
// a RecordingReply.
TEST(Dispatch, ABlockedTaskDelaysNeitherInlineCommandsNorOtherTasks) {
  std::promise<void> release;
  auto gate = release.get_future().share();
  const std::vector<CommandRow> table = {
      {"slow", Runs::task, nullptr, reads([gate] {
         gate.wait();
         return Json("slow");
       })},
      {"quick", Runs::task, nullptr, answers("quick")},
      {"now", Runs::inline_body, nullptr, answers("now")},
  };
  std::vector<Call> slow;
  for (int i = 0; i < 16; ++i) slow.push_back(call(table, "slow"));
  EXPECT_TRUE(call(table, "now").reply->answered());
  auto quick = call(table, "quick").reply->wait_for();
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->text, "\"quick\"");
  EXPECT_FALSE(slow[0].reply->answered());
  release.set_value();
  for (auto& s : slow) EXPECT_TRUE(s.reply->wait_for());
}

}  // namespace
}  // namespace tarnel::core
