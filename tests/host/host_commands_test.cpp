/*
 * Calls call_host_command directly, against a table from the opener and process plugins, a context
 * whose grants can be replaced and a FakeEnvironment. expect_calls runs the calls in order and
 * compares the ok flag and the value or error text. The tests then inspect what the environment
 * recorded. The cases show that an existing command outside the grants is "not allowed", that a
 * granted name with no handler is "not found", that arguments are decoded with named errors, and
 * that open_url tests the address against the scopes before asking the desktop.
 */
#include "host/host_commands.h"

#include <gtest/gtest.h>

#include "fake_environment.h"
#include "host/builder.h"
#include "host/opener_plugin.h"
#include "host/process_plugin.h"

namespace tarnel::host {
namespace {

using testing::FakeEnvironment;

// Starts from the built context and replaces only its grant list, so scopes and every other
// setting stay as configured.
AppContext context_granting(std::vector<std::string> granted) {
  AppContext c = create_app_context();
  c.granted_commands = std::move(granted);
  return c;
}

// Each expect_calls call builds a fresh table from the same two plugins.
HostCommandTable full_table() {
  AppBuilder builder;
  builder.plugin(opener_plugin()).plugin(process_plugin());
  return builder.commands();
}

struct Call {
  const char* name;
  const char* payload;
  bool ok;
  const char* answer;
};

void expect_calls(const AppContext& context, FakeEnvironment& env, std::initializer_list<Call> calls) {
  HostCommandTable table = full_table();
  for (const auto& c : calls) {
    SCOPED_TRACE(std::string(c.name) + " " + c.payload);
    auto answer = call_host_command(table, context, c.name, c.payload, env);
    // On a mismatch the message shows whichever text came back, value or error.
    ASSERT_EQ(answer.ok(), c.ok) << (answer.ok() ? answer.value() : answer.error());
    EXPECT_EQ(answer.ok() ? answer.value() : answer.error(), c.answer);
  }
}

TEST(HostCommands, AnswerWhatTheContextGrants) {
  FakeEnvironment env;
  // Commands that take no arguments ignore the payload, so even "not json" gets the version.
  expect_calls(create_app_context(), env,
               {
                   {"host.app.name", "{}", true, "\"Tarnel\""},
                   {"host.app.version", "{}", true, "\"0.3.3\""},
                   {"host.app.version", "not json", true, "\"0.3.3\""},
                   {"host.window.set_fullscreen", R"({"label":"main","value":true})", true, "null"},
                   {"host.window.set_fullscreen", R"({"label":"main","value":false})", true, "null"},
                   {"host.opener.open_url", R"({"url":"sms:+84901234567"})", true, "null"},
                   {"host.process.restart", "{}", true, "null"},
               });
  // The parentheses keep the braced vector as one macro argument despite its comma.
  EXPECT_EQ(env.fullscreen, (std::vector<bool>{true, false}));
  EXPECT_EQ(env.opened, (std::vector<std::string>{"sms:+84901234567"}));
  EXPECT_EQ(env.restarts, 1);
}

TEST(HostCommands, RejectWhatIsNotGrantedEvenWhenItExists) {
  FakeEnvironment env;
  // Grants are matched exactly: host.APP.version differs from the granted name only in letter case
  // and is refused.
  expect_calls(context_granting({"host.app.version"}), env,
               {
                   {"host.app.version", "{}", true, "\"0.3.3\""},
                   {"host.app.name", "{}", false, "command host.app.name not allowed"},
                   {"host.process.restart", "{}", false, "command host.process.restart not allowed"},
                   {"host.opener.open_url", R"({"url":"https://example.com"})", false,
                    "command host.opener.open_url not allowed"},
                   {"host.process.exit", "{}", false, "command host.process.exit not allowed"},
                   {"host.APP.version", "{}", false, "command host.APP.version not allowed"},
               });
  // Refused commands never reach the environment.
  EXPECT_EQ(env.restarts, 0);
  EXPECT_TRUE(env.opened.empty());
}

TEST(HostCommands, GrantedButUnknownIsNotFound) {
  FakeEnvironment env;
  // Being granted is not enough: a name with no handler in the table answers not found.
  expect_calls(context_granting({"host.updater.check"}), env,
               {{"host.updater.check", "{}", false, "command host.updater.check not found"}});
}

// Errors name the first failing key in backticks. A wrong label passes decoding and then fails the
// window check, since the fake knows only "main".
TEST(HostCommands, RejectBadArguments) {
  FakeEnvironment env;
  expect_calls(
      create_app_context(), env,
      {
          {"host.window.set_fullscreen", R"({"label":"main"})", false,
           "invalid args `value` for command `host.window.set_fullscreen`: command host.window.set_fullscreen "
           "missing required key value"},
          {"host.window.set_fullscreen", R"({"label":"main","value":"true"})", false,
           "invalid args `value` for command `host.window.set_fullscreen`: invalid type: string, expected a boolean"},
          {"host.window.set_fullscreen", R"({"value":true})", false,
           "invalid args `label` for command `host.window.set_fullscreen`: command host.window.set_fullscreen "
           "missing required key label"},
          {"host.window.set_fullscreen", R"({"label":"other","value":true})", false, "window other not found"},
          {"host.opener.open_url", "{}", false,
           "invalid args `url` for command `host.opener.open_url`: command host.opener.open_url missing required "
           "key url"},
      });
  // No call here reaches set_fullscreen, including the one with an unknown window.
  EXPECT_TRUE(env.fullscreen.empty());
}

TEST(HostCommands, OpenUrlChecksTheAddressBeforeOpening) {
  FakeEnvironment env;
  expect_calls(create_app_context(), env,
               {
                   {"host.opener.open_url", R"({"url":"file:///etc/passwd"})", false,
                    "url file:///etc/passwd is not allowed to be opened"},
                   {"host.opener.open_url", R"j({"url":"javascript:alert(1)"})j", false,
                    "url javascript:alert(1) is not allowed to be opened"},
                   {"host.opener.open_url", R"({"url":"HTTPS://example.com/x"})", true, "null"},
               });
  // Only the accepted address reached the desktop.
  EXPECT_EQ(env.opened, (std::vector<std::string>{"https://example.com/x"}));
}

TEST(HostCommands, OpenUrlPassesOnTheDesktopsFailure) {
  FakeEnvironment env;
  // The desktop's error text becomes the command's error unchanged.
  env.open_failure = "no handler for mailto";
  expect_calls(create_app_context(), env,
               {{"host.opener.open_url", R"({"url":"mailto:a@b.c"})", false, "no handler for mailto"}});
}

}  // namespace
}  // namespace tarnel::host
