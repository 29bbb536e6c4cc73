/*
 * Drives CallRouter::route with a command table from the opener and process plugins, a live state
 * and a fake environment, and captures each answer in a RecordingReply. The answer comes from a
 * pool task, so each case first waits up to ten seconds. It then checks that exactly one answer
 * arrived, with the expected success flag and text. The cases cover known commands, exact name
 * lookup, a host command outside the grants and an argument of the wrong type.
 */
#include "host/call_router.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/live_state.h"
#include "fake_environment.h"
#include "host/builder.h"
#include "host/opener_plugin.h"
#include "host/process_plugin.h"

namespace tarnel::host {
namespace {

class RecordingReply final : public core::Reply {
 public:
  // Waits for a task's answer from the pool.
  bool wait() {
    std::unique_lock lock(mutex_);
    // The predicate also covers a delivery made before waiting began; false after ten seconds
    // means no answer came.
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return done_; });
  }
  int deliveries = 0;
  bool ok = false;
  std::string text;

 protected:
  void deliver(bool is_ok, std::string t) override {
    std::lock_guard lock(mutex_);
    // Counted rather than flagged, so a second delivery for the same call shows up as 2.
    ++deliveries;
    ok = is_ok;
    text = std::move(t);
    // Set under the mutex before notifying, so wait's predicate sees it.
    done_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
};

struct Case {
  const char* name;
  const char* payload;
  bool ok;
  const char* answer;
};

TEST(CallRouter, AnswersEveryCallOnce) {
  AppContext context = create_app_context();
  AppBuilder builder;
  builder.plugin(opener_plugin()).plugin(process_plugin());
  core::LiveState live;
  core::CommandContext commands{&live, nullptr};
  testing::FakeEnvironment env;
  CallRouter router(context, builder.commands(), commands, env);

  // Names are matched exactly: a capital first letter, a trailing space and the empty name each
  // come back as not found, with the name echoed verbatim between "command " and " not found".
  const Case cases[] = {
      {"usb_verify_status", "{}", true,
       R"({"running":false,"mount":"","phase":"","target_bytes":0,"written_bytes":0,"verified_bytes":0,)"
       R"("bad_bytes":0,"first_bad_at":null,"write_mbs":null,"read_mbs":null,"error":null})"},
      {"share_airdrop", R"({"url":"https://x"})", true, "false"},
      {"host.app.version", "{}", true, "\"0.3.3\""},
      {"no_such_command", "{}", false, "command no_such_command not found"},
      {"Usb_verify_status", "{}", false, "command Usb_verify_status not found"},
      {"usb_verify_status ", "{}", false, "command usb_verify_status  not found"},
      {"", "{}", false, "command  not found"},
      {"host.nope", "{}", false, "command host.nope not allowed"},
      {"stress_cpu", R"({"secs":"2"})", false,
       "invalid args `secs` for command `stress_cpu`: invalid type: string \"2\", expected u64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = std::make_shared<RecordingReply>();
    router.route(c.name, c.payload, reply);
    ASSERT_TRUE(reply->wait());
    EXPECT_EQ(reply->deliveries, 1);
    EXPECT_EQ(reply->ok, c.ok);
    EXPECT_EQ(reply->text, c.answer);
  }
}

}  // namespace
}  // namespace tarnel::host
