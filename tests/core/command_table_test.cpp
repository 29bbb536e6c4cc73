/*
 * Checks the command table and how dispatch drives it. It checks that the table holds exactly the
 * expected names and inline set, that names match byte for byte, that each row's prepare step
 * reads arguments by its rules, and how rejections, throwing bodies and blocked tasks are
 * answered. echo_table keeps the real table's names and run modes but swaps in bodies that answer
 * their own name, so routing can be checked without running real work. The call helper dispatches
 * into a CapturedReply, which the test then waits on for the single answer.
 */
#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/commands.h"
#include "core/live_state.h"

namespace tarnel::core {
namespace {

// Holds the answer dispatch delivers, so the test thread can block until a task thread answers.
// Delivery happens under the mutex and wakes every waiter.
class CapturedReply : public Reply {
 public:
  struct Answer {
    bool ok;
    std::string text;
  };
  // Returns nullopt if nothing arrived within the limit. With a zero limit it only reports what is
  // already stored, which is how the inline test reads answers that came before dispatch returned.
  std::optional<Answer> wait_for(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_);
    cv_.wait_for(lock, limit, [&] { return answer_.has_value(); });
    return answer_;
  }
  // Counts calls to deliver, so a test can prove one answer and not two. Tests read it only after
  // wait_for has returned an answer.
  int deliveries = 0;

 protected:
  // A second delivery would overwrite the stored answer and still raise the count, which is what
  // lets the tests catch double answers.
  void deliver(bool ok, std::string text) override {
    std::lock_guard lock(m_);
    ++deliveries;
    answer_ = Answer{ok, std::move(text)};
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::optional<Answer> answer_;
};

// Whether dispatch claimed the name, and the reply it was handed.
struct Call {
  bool handled;
  std::shared_ptr<CapturedReply> reply;
};

// The LiveState is static, so every dispatch in this file shares one. The reply is held by
// shared_ptr, so a task thread can still answer it after this function returns.
Call call(std::span<const CommandSpec> table, std::string_view name, std::string_view payload = "{}") {
  static LiveState live;
  CommandContext ctx{&live, nullptr};
  auto reply = std::make_shared<CapturedReply>();
  bool handled = dispatch(table, name, payload, reply, ctx);
  return {handled, reply};
}

// The 35 expected names. The first test compares the table against this set, so adding or renaming
// a command means updating it here too.
const std::set<std::string> kNames = {
    "device_info", "hardware_details", "win_extra", "deep_info", "cpuz_info", "this_ids",
    "full_serial", "security_checks", "software_updates", "list_apps", "startup_items",
    "system_crashes", "storage_scan", "run_benchmarks", "stress_cpu", "battery_sample",
    "gpu_sample", "fan_speeds", "live_stats", "open_system", "reveal_file", "save_to_downloads",
    "share_airdrop", "usb_list", "usb_speed", "usb_verify_start", "usb_verify_status",
    "usb_verify_cancel", "usb_stock_file", "usb_stock_add", "ios_devices", "android_devices",
    "cable_peek", "phone_keys", "phone_vibrate"};

// The names expected to run as Runs::inline_body; every other name in kNames must run some other
// way.
const std::set<std::string> kInline = {"live_stats",  "usb_verify_start", "usb_verify_status",
                                       "usb_verify_cancel", "open_system", "reveal_file",
                                       "save_to_downloads", "share_airdrop"};

// The real table's names and places, with bodies that only say who ran.
std::vector<CommandSpec> echo_table() {
  std::vector<CommandSpec> table;
  for (const auto& spec : command_table()) {
    std::string name(spec.name);
    // Each body returns Work whose result is its own name as a JSON string, so a reply of
    // "\"usb_list\"" proves the usb_list row was chosen. The name is captured as an owned copy for
    // the body and the Work it makes.
    table.push_back({spec.name, spec.runs, nullptr, [name](const Args&, CommandContext&) -> Result<Work> {
                       return Work([name] { return Json(name); });
                     }});
  }
  return table;
}

// The size check and the set comparison together catch a duplicate: a repeated name would leave
// the set with 34 entries while the size stays 35.
TEST(CommandTable, HoldsTheThirtyFiveCommandsWhereTheyRun) {
  std::set<std::string> names, inline_names;
  for (const auto& spec : command_table()) {
    names.insert(std::string(spec.name));
    if (spec.runs == Runs::inline_body) inline_names.insert(std::string(spec.name));
  }
  EXPECT_EQ(command_table().size(), 35u);
  EXPECT_EQ(names, kNames);
  EXPECT_EQ(inline_names, kInline);
}

TEST(CommandTable, MatchesNamesExactly) {
  auto table = echo_table();
  for (const auto& name : kNames) {
    SCOPED_TRACE(name);
    auto c = call(table, name);
    ASSERT_TRUE(c.handled);
    auto answer = c.reply->wait_for(std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    // Replies are JSON text, so a name comes back wrapped in quotes.
    EXPECT_EQ(answer->text, "\"" + name + "\"");
  }
  // Case, surrounding spaces, a missing or extra character, the empty name and a hyphen all miss.
  // Each miss leaves handled false and the reply never answered.
  for (const char* miss : {"Live_stats", "live_stats ", " live_stats", "live_stat", "usb_lis",
                           "usb_verify_statuss", "", "LIVE_STATS", "live-stats"}) {
    SCOPED_TRACE(miss);
    auto c = call(table, miss);
    EXPECT_FALSE(c.handled);
    EXPECT_FALSE(c.reply->answered());
  }
}

// error_mentions is a substring that must appear in the rejection text. The command's own name
// must appear there as well.
struct ArgCase {
  const char* command;
  const char* payload;
  bool accepted;
  const char* error_mentions;
};

TEST(CommandTable, ReadsArgumentsByTheirRules) {
  // Worked bounds for secs: 18446744073709551615 (2^64−1) is accepted, while one more overflows
  // and is refused. 5.0 and 1e3 are refused even though their values are whole, so the number must
  // be written as an integer. A key only has to be present, as the empty strings for usb_stock_add
  // show. Extra keys and non-object payloads pass for commands that read nothing.
  const ArgCase cases[] = {
      {"stress_cpu", R"({"secs":0})", true, ""},
      {"stress_cpu", R"({"secs":5})", true, ""},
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
  };
  LiveState live;
  CommandContext ctx{&live, nullptr};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.payload);
    auto spec = std::find_if(command_table().begin(), command_table().end(),
                             [&](const CommandSpec& s) { return s.name == c.command; });
    ASSERT_NE(spec, command_table().end());
    // The third argument turns off exceptions, so text that is not JSON still reaches prepare and
    // must be refused there.
    SortedJson payload = SortedJson::parse(c.payload, nullptr, false);
    // Calling prepare directly, without dispatch, tests argument reading alone; no Work is ever
    // run.
    auto work = spec->prepare(Args(spec->name, payload), ctx);
    EXPECT_EQ(work.ok(), c.accepted);
    if (!work.ok()) {
      EXPECT_NE(work.error().find(c.error_mentions), std::string::npos) << work.error();
      EXPECT_NE(work.error().find(c.command), std::string::npos) << work.error();
    }
  }
}

// Through dispatch, a refused argument still counts as handled, but the answer is an error that
// names the missing key.
TEST(CommandTable, RejectionReachesTheCallerAndNoBodyRuns) {
  auto c = call(command_table(), "share_airdrop", "{}");
  EXPECT_TRUE(c.handled);
  auto answer = c.reply->wait_for(std::chrono::seconds(1));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_NE(answer->text.find("url"), std::string::npos);
}

// Expected inline answers from a fresh state. A verify status with nothing running reports zeros
// and nulls. A start on a mount that is not a stick, and a share, both answer ok with the value
// false, not an error.
TEST(CommandTable, InlineBodiesOfTheTable) {
  struct Case {
    const char* name;
    const char* payload;
    const char* reply;
  } cases[] = {
      {"usb_verify_status", "{}",
       R"({"running":false,"mount":"","phase":"","target_bytes":0,"written_bytes":0,"verified_bytes":0,)"
       R"("bad_bytes":0,"first_bad_at":null,"write_mbs":null,"read_mbs":null,"error":null})"},
      {"usb_verify_cancel", "{}", "null"},
      {"share_airdrop", R"({"url":"https://example.com"})", "false"},
      {"usb_verify_start", R"({"mount":"/not/a/stick","maxGb":0})", "false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = call(command_table(), c.name, c.payload);
    // Inline bodies answer before dispatch returns.
    ASSERT_TRUE(r.reply->answered());
    // A zero limit is enough here, because answered() was already true when dispatch returned.
    auto answer = r.reply->wait_for(std::chrono::milliseconds(0));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->text, c.reply);
  }
}

// The third field of a row is the fallback answer. When the body throws, dispatch delivers that
// fallback as an ok answer ("[]" or "false"), and the delivery count of 1 shows no error answer
// follows it.
TEST(CommandTable, AThrowingBodyAnswersItsFallbackOnce) {
  auto thrower = [](const Args&, CommandContext&) -> Result<Work> {
    return Work([]() -> Json { throw std::runtime_error("boom"); });
  };
  std::vector<CommandSpec> table = {
      {"task_cmd", Runs::task, Json::array(), thrower},
      {"inline_cmd", Runs::inline_body, false, thrower},
  };
  for (const char* name : {"task_cmd", "inline_cmd"}) {
    SCOPED_TRACE(name);
    auto c = call(table, name);
    auto answer = c.reply->wait_for(std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->text, std::string(name) == "task_cmd" ? "[]" : "false");
    EXPECT_EQ(c.reply->deliveries, 1);
  }
}

// Sixteen slow tasks all park on the gate. The inline "now" must be answered before dispatch
// returns, and "quick" must still finish within 5 seconds, so tasks are not queued behind blocked
// ones.
TEST(CommandTable, ABlockedTaskDelaysNeitherInlineCommandsNorOtherTasks) {
  std::promise<void> release;
  // The future is shared, so every copy of the slow body can wait on the same gate.
  auto gate = release.get_future().share();
  std::vector<CommandSpec> table = {
      {"slow", Runs::task, nullptr,
       [gate](const Args&, CommandContext&) -> Result<Work> {
         return Work([gate] {
           gate.wait();
           return Json("slow");
         });
       }},
      {"quick", Runs::task, nullptr,
       [](const Args&, CommandContext&) -> Result<Work> { return Work([] { return Json("quick"); }); }},
      {"now", Runs::inline_body, nullptr,
       [](const Args&, CommandContext&) -> Result<Work> { return Work([] { return Json("now"); }); }},
  };
  std::vector<Call> slow;
  for (int i = 0; i < 16; ++i) slow.push_back(call(table, "slow"));
  EXPECT_TRUE(call(table, "now").reply->answered());
  auto quick = call(table, "quick").reply->wait_for(std::chrono::seconds(5));
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->text, "\"quick\"");
  // slow[0] still has no answer, which proves the slow tasks really were blocked while quick ran.
  EXPECT_FALSE(slow[0].reply->answered());
  // Opening the gate lets every parked task answer; without it their threads would stay blocked.
  release.set_value();
  for (auto& s : slow) EXPECT_TRUE(s.reply->wait_for(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace tarnel::core
