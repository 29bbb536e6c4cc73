// tarnel.exe as built, under Wine, with the stand-in WebView2 loader playing
// the page: its window, its served files, its bridge and commands through
// the Windows platform layer, its navigation decisions and its end.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/args.h"
#include "host_core/bridge_session.h"
#include "json/json.h"
#include "support/fake_programs.h"
#include "support/until.h"
#include "platform/win32/removable_drive.h"
#include "platform/windows/registry.h"
#include "platform/windows/wide.h"
#include "recorded_opener.h"
#include "window_run.h"

namespace tarnel::testing {
namespace {

namespace fs = std::filesystem;
// The origin the window serves its own files from; every expected URI in these scenarios is built
// on it.
const std::string kOrigin = "https://app.tarnel.invalid/";

// The answer the stand-in saw posted for call `id`: [ok, value-or-error].
std::optional<Json> answer(const WindowRun& run, int id) {
  // The trailing comma keeps id 1 from matching a line for id 10 or 12.
  std::string head = "posted {\"id\":" + std::to_string(id) + ",";
  for (const auto& line : run.log) {
    if (line.rfind(head, 0) != 0) continue;
    // substr(7) drops "posted ". The false asks for no exception, so a line that fails to parse
    // fails is_object below and gives nullopt.
    Json posted = Json::parse(line.substr(7), nullptr, false);
    // Only the first matching line counts: a malformed one ends the search with nullopt and later
    // lines are not tried.
    if (!posted.is_object() || !posted["answer"].is_string()) return std::nullopt;
    // The answer is JSON text inside a string field, so it is parsed a second time.
    return Json::parse(posted["answer"].get<std::string>(), nullptr, false);
  }
  return std::nullopt;
}

std::string refusal(const WindowRun& run, int id) {
  auto a = answer(run, id);
  // A refusal is [false, "message"]; anything else, including no answer at all, gives "(no
  // refusal)", which matches no expected message, so the failure shows what came instead.
  if (!a || !a->is_array() || a->size() != 2 || (*a)[0] != false || !(*a)[1].is_string()) return "(no refusal)";
  return (*a)[1].get<std::string>();
}

// Two scenario lines: post the call, then await its id. args travels as JSON text, not as an
// object; Commands passes "$PRIOR" or a literal wrong key here to get a refusal.
std::string call(int id, const std::string& name, const std::string& key = "$KEY", const std::string& args = "{}") {
  return "post " + Json{{"id", id}, {"name", name}, {"args", args}, {"key", key}}.dump() + "\nawait " +
         std::to_string(id) + "\n";
}

std::string dump(const WindowRun& run) {
  std::string all = "--- log ---\n";
  // Each log line is cut to 300 characters so large bodies do not flood the failure output.
  for (const auto& l : run.log) all += l.substr(0, 300) + "\n";
  return all + "--- standard error ---\n" + run.errors;
}

// The first .js file in directory order; an empty path means none, which TheStart asserts against.
fs::path first_script() {
  for (const auto& entry : fs::directory_iterator(dist_dir() / "assets"))
    if (entry.path().extension() == ".js") return entry.path();
  return {};
}

// The inner width asked for, or less where the screen (Wine's null display is
// 1024 wide) cannot hold the window's frame around it: Windows keeps a window
// within its largest tracking size.
int fitted_width(int inner) {
  RECT r{0, 0, inner, 100};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // The frame is what AdjustWindowRectEx adds around the client area: if it added 16 and
  // SM_CXMAXTRACK were 1036, an inner width of 1100 would become min(1100, 1020) = 1020.
  int frame = (r.right - r.left) - inner;
  return std::min(inner, GetSystemMetrics(SM_CXMAXTRACK) - frame);
}

// Each scenario ends the program itself, with the window's close.
void expect_clean_end(const WindowRun& run) {
  // ended covers every process in the job, so a child left running fails this even when tarnel.exe
  // itself exited.
  EXPECT_TRUE(run.ended) << "the program or a child of it was still running at the limit\n" << dump(run);
  EXPECT_EQ(run.exit_code, 0u) << dump(run);
  // "view closed" shows that the end came through the window's close and not through some other
  // exit.
  EXPECT_GE(find_line(run.log, "view closed"), 0) << dump(run);
}

TEST(WindowScenario, TheStart) {
  fs::path script = first_script();
  ASSERT_FALSE(script.empty());
  std::string script_uri = kOrigin + "assets/" + script.filename().string();
  StandInWindow window;
  auto run = window.run("request " + script_uri + "\nrequest " + kOrigin + "assets/no-such-file.js\nclose\n");
  expect_clean_end(run);
  EXPECT_GE(find_line(run.log, "window title=Tarnel client=" + std::to_string(fitted_width(1100)) + "x720"), 0)
      << dump(run);
  std::string first;
  find_line(run.log, "navigate ", &first);
  // The first navigation is the window's own start page, logged as user-initiated and not
  // cancelled.
  EXPECT_EQ(first, "navigate " + kOrigin + "index.html user=1 cancelled=0") << dump(run);
  struct Case {
    std::string uri;
    std::string head;
    // The file the served body must equal byte for byte; an empty path (the 404 case) skips the
    // body check.
    fs::path same_as;
  } cases[] = {
      {kOrigin + "index.html", "status=200 type=text/html ", dist_dir() / "index.html"},
      {script_uri, "status=200 type=text/javascript ", script},
      {kOrigin + "assets/no-such-file.js", "status=404 ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    std::string line;
    ASSERT_GE(find_line(run.log, "response " + c.uri + " ", &line), 0) << dump(run);
    std::string rest = line.substr(std::string("response " + c.uri + " ").size());
    // rfind(head, 0) == 0 is a prefix test: the status and type must open the rest of the line.
    EXPECT_EQ(rest.rfind(c.head, 0), 0u) << line;
    if (c.same_as.empty()) continue;
    std::string body = line.substr(line.find(" body=") + 6);
    EXPECT_TRUE(file_bytes(body) == file_bytes(c.same_as)) << "served bytes differ from " << c.same_as;
  }
  std::string document;
  find_line(run.log, "document " + kOrigin + "index.html", &document);
  EXPECT_EQ(document, "document " + kOrigin + "index.html bridge=defined") << dump(run);
}

TEST(WindowScenario, Commands) {
  FakePrograms fakes;
  // usb_list must report this drive by its mount.
  RemovableDrive stick;
  ASSERT_TRUE(stick.ready());
  StandInWindow window;
  std::string scenario = call(1, "device_info") + call(2, "live_stats") + call(3, "usb_list") + call(4, "no_such_command") +
                         // A new load: its key, then the one before it.
                         "navigate " + kOrigin + "index.html script\n" + call(5, "host.app.name") +
                         call(6, "host.app.name", "$PRIOR") + call(7, "host.app.name", "not-the-key") +
                         "post-from https://evil.example/ " +
                         Json{{"id", 8}, {"name", "host.app.name"}, {"args", "{}"}, {"key", "$KEY"}}.dump() +
                         "\npost not a call\npost {\"id\":9,\"name\":7}\nawait 9\npost-large 10\nawait 10\npost-huge 12\nawait 12\n" +
                         call(11, "host.app.name") + "close\n";
  // After the new load, id 5 uses the current key and succeeds, while ids 6 (the prior key), 7 (a
  // wrong key), 8 (another origin) and 9 (a non-string name) are refused; "post not a call" is
  // never awaited; 11 shows the bridge still answers after all of these.
  auto run = window.run(scenario);
  expect_clean_end(run);

  auto info = answer(run, 1);
  ASSERT_TRUE(info && (*info)[0] == true) << dump(run);
  EXPECT_EQ((*info)[1]["platform"], "windows");
  EXPECT_GT((*info)[1]["cores"].get<int>(), 0);
  auto live = answer(run, 2);
  ASSERT_TRUE(live && (*live)[0] == true) << dump(run);
  EXPECT_GT((*live)[1]["mem_total_gb"].get<double>(), 0.0);
  auto usb = answer(run, 3);
  ASSERT_TRUE(usb && (*usb)[0] == true) << dump(run);
  bool listed = false;
  // The drive counts as listed if any entry's mount equals the stick's.
  for (const auto& v : (*usb)[1]) listed = listed || v["mount"] == stick.mount();
  EXPECT_TRUE(listed) << (*usb)[1].dump();
  EXPECT_EQ(refusal(run, 4), "command no_such_command not found");

  auto name = answer(run, 5);
  ASSERT_TRUE(name) << dump(run);
  EXPECT_EQ(*name, Json::parse(R"([true,"Tarnel"])"));
  // All four cases share one refusal text, so a page cannot tell a stale key from a wrong one, a
  // foreign origin or a malformed call.
  for (int id : {6, 7, 8, 9}) EXPECT_EQ(refusal(run, id), host::kCallRefused) << "call " << id;
  EXPECT_EQ(refusal(run, 10), core::args_too_large_text("device_info"));
  EXPECT_EQ(refusal(run, 12), core::args_too_large_text("device_info"));
  EXPECT_EQ(answer(run, 11), Json::parse(R"([true,"Tarnel"])")) << dump(run);
  // No "no answer" line means every awaited id got a reply.
  EXPECT_EQ(find_line(run.log, "no answer"), -1) << dump(run);
}

// The page's bridge script reports a press of the user's (a trusted event).
std::string press(int id) {
  // A press carries acted and no name; it is awaited and answered like a call.
  return "post " + Json{{"id", id}, {"key", "$KEY"}, {"acted", true}}.dump() + "\nawait " + std::to_string(id) + "\n";
}

std::string open_url(int id, const std::string& url) {
  return call(id, "host.opener.open_url", "$KEY", Json{{"url", url}}.dump());
}

TEST(WindowScenario, Navigation) {
  // The fakes come first on the search path, so the recorded opener receives each opened address.
  FakePrograms fakes(FakePrograms::Path::fakes_first);
  RecordedOpener opener(fakes);
  StandInWindow window;
  std::string own = kOrigin + "index.html";
  auto run = window.run(
      "navigate " + own + "#/usb script\n"
      "navigate https://example.com/unpressed user\n" + open_url(2, "https://example.com/unpressed-call") +
      press(3) +
      "navigate https://example.com/scripted script\n"
      "navigate file:///C:/windows/win.ini user\n"
      "frame https://example.com/frame script\n"
      "frame https://example.com/clicked-in-frame user\n"
      "frame data:text/html,x script\n"
      "navigate https://example.com/clicked user\n"
      "navigate https://example.com/clicked-again user\n"
      "new-window https://example.com/same-click user\n" + open_url(4, "https://example.com/same-click-call") +
      press(5) +
      "new-window https://example.com/popup script\n"
      "new-window " + own + " user\n"
      "new-window https://example.com/window user\n"
      "new-window https://example.com/window-2 user\n" +
      press(6) + open_url(7, "https://example.com/call") + open_url(8, "https://example.com/call-2") +
      "permission camera " + own + "\n"
      "permission microphone " + own + "\n"
      "permission camera https://example.com/\n"
      "permission microphone https://example.com/\n"
      "permission clipboard-read " + own + "\n"
      "permission geolocation " + own + "\n"
      "permission notifications " + own + "\n"
      "close\n");
  expect_clean_end(run);
  // Every outside address is cancelled in the view or handled, whether a user or a script asked;
  // camera and microphone are allowed only for the window's own origin, and every other permission
  // is denied.
  const char* expected[] = {
      "navigate https://app.tarnel.invalid/index.html#/usb user=0 cancelled=0",
      "navigate https://example.com/unpressed user=1 cancelled=1",
      "navigate https://example.com/scripted user=0 cancelled=1",
      "navigate file:///C:/windows/win.ini user=1 cancelled=1",
      "frame https://example.com/frame user=0 cancelled=1",
      "frame https://example.com/clicked-in-frame user=1 cancelled=1",
      "frame data:text/html,x user=0 cancelled=0",
      "navigate https://example.com/clicked user=1 cancelled=1",
      "navigate https://example.com/clicked-again user=1 cancelled=1",
      "new-window https://example.com/same-click user=1 handled=1",
      "new-window https://example.com/popup user=0 handled=1",
      "new-window https://app.tarnel.invalid/index.html user=1 handled=1",
      "new-window https://example.com/window user=1 handled=1",
      "permission camera https://app.tarnel.invalid/index.html state=allow",
      "permission microphone https://app.tarnel.invalid/index.html state=allow",
      "permission camera https://example.com/ state=deny",
      "permission microphone https://example.com/ state=deny",
      "permission clipboard-read https://app.tarnel.invalid/index.html state=deny",
      "permission geolocation https://app.tarnel.invalid/index.html state=deny",
      "permission notifications https://app.tarnel.invalid/index.html state=deny",
  };
  EXPECT_EQ(answer(run, 3), Json::parse("[true,null]")) << dump(run);
  EXPECT_EQ(answer(run, 7), Json::parse("[true,null]")) << dump(run);
  // Call 2 has no press before it, 4 comes after the same click's new window, and 8 is a second
  // call after press 6: all three are refused.
  for (int id : {2, 4, 8})
    EXPECT_NE(refusal(run, id).find("is opened only on the user's own click, once"), std::string::npos) << id;
  for (const char* line : expected) EXPECT_GE(find_line(run.log, line), 0) << line << "\n" << dump(run);
  // One address for each press, and none without one, from a frame or from a script.
  // A new window's open and a call's come by different paths and may land in either order.
  until([&] { return opener.opened().size() >= 3; }, std::chrono::seconds(30));
  auto opened = opener.opened();
  std::sort(opened.begin(), opened.end());
  // Three presses give three addresses: clicked (press 3), window (press 5) and call (press 6);
  // clicked-again, same-click, window-2 and every scripted or frame address are missing.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/call", "https://example.com/clicked",
                                              "https://example.com/window"}));
  // The page's flood is one line.
  std::size_t refused = 0;
  // Searching again from at + 1 counts each occurrence once; the many refused navigations must
  // come out as a single line.
  for (std::size_t at = run.errors.find("tarnel: navigation:"); at != std::string::npos;
       at = run.errors.find("tarnel: navigation:", at + 1))
    ++refused;
  EXPECT_EQ(refused, 1u) << run.errors;
  // A windowed program has no standard error of its own: its log is a file.
  std::string logged = file_bytes(run.folder / "appdata" / "com.tarnel.app" / "logs" / "tarnel.log");
  EXPECT_NE(logged.find("tarnel: start: version "), std::string::npos) << logged;
  EXPECT_NE(logged.find(", page " + kOrigin + ", platform windows-"), std::string::npos) << logged;
  EXPECT_NE(logged.find("tarnel: navigation:"), std::string::npos) << logged;
}

TEST(WindowScenario, TheEndAfterTheWindowsClose) {
  StandInWindow window;
  auto run = window.run("close\n");
  expect_clean_end(run);
}

TEST(WindowScenario, TheEndOfARestartAfterItsAnswer) {
  StandInWindow window;
  // The restart is answered first; "instance again" in the log marks where the restarted program
  // begins, and the last close ends it.
  auto run = window.run(call(1, "host.process.restart") + "pause 60000\nagain\nclose\n");
  // expect_clean_end is not used because "view closed" must come after the restart, which is
  // checked below.
  EXPECT_TRUE(run.ended) << dump(run);
  EXPECT_EQ(run.exit_code, 0u) << dump(run);
  long answered = find_line(run.log, "posted {\"id\":1,\"answer\":\"[true,null]\"}");
  long again = find_line(run.log, "instance again");
  ASSERT_GE(answered, 0) << dump(run);
  ASSERT_GE(again, 0) << dump(run);
  // The answer is logged before the restart, so the program posted the answer before it started
  // again.
  EXPECT_LT(answered, again) << dump(run);
  // The program started again ends with its own window's close.
  EXPECT_GE(find_line(std::vector<std::string>(run.log.begin() + again, run.log.end()), "view closed"), 0) << dump(run);
}

}  // namespace
}  // namespace tarnel::testing
