/*
 * Plays scripted page and user steps against OutsideOpener, with a fake clock and an open callback
 * that records each address. Each press must let out at most one in-scope address, and the press
 * must go stale after UserActions::kFresh. Refusals must state their reason and log only one line,
 * and a press made on another thread must count. play() feeds the steps in order and expects
 * navigate to answer false for each one, so the view never keeps these outside addresses.
 */
#include "host_core/opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tarnel::host {
namespace {

using namespace std::chrono_literals;
using Time = std::chrono::steady_clock::time_point;

const std::vector<std::string> kOpenerScopes = {"mailto:*", "https://*"};

// What the page and the user do, in order.
struct Step {
  // new_window and top_nav are gestures in the top frame, frame_nav is a gesture in a frame,
  // script_window is the top frame without a gesture, and wait moves the clock forward by for_ms.
  enum What { press, open_url, new_window, top_nav, frame_nav, script_window, wait } what;
  std::string url = "https://example.com/";
  std::chrono::milliseconds for_ms{0};
};

struct Run {
  std::vector<std::string> opened;
  std::vector<bool> open_url_ok;
};

// `now` is captured by reference, so wait steps move the opener's clock. open_url_ok records true
// when open_url returned no reason text.
Run play(const std::vector<Step>& steps, bool opener_works = true) {
  Time now{};
  Run run;
  OutsideOpener opener(
      kOpenerScopes, PageSource::embedded,
      [&](const std::string& a) {
        run.opened.push_back(a);
        // opener_works sets what the callback reports, so a run can also play an opener that fails
        // to start.
        return opener_works;
      },
      [&] { return now; });
  using K = NavigationKind;
  for (const auto& s : steps) {
    switch (s.what) {
      case Step::press: opener.user_acted(); break;
      case Step::open_url: run.open_url_ok.push_back(!opener.open_url(s.url).has_value()); break;
      case Step::new_window: EXPECT_FALSE(opener.navigate(s.url, K::new_window, {true, true})); break;
      case Step::top_nav: EXPECT_FALSE(opener.navigate(s.url, K::in_view, {true, true})); break;
      case Step::frame_nav: EXPECT_FALSE(opener.navigate(s.url, K::in_view, {false, true})); break;
      case Step::script_window: EXPECT_FALSE(opener.navigate(s.url, K::new_window, {true, false})); break;
      case Step::wait: now += s.for_ms; break;
    }
  }
  return run;
}

// Numbers the URLs from 0, so the expected results show which copy was the one opened.
std::vector<Step> times(int n, Step step) {
  std::vector<Step> all;
  for (int i = 0; i < n; ++i) {
    step.url = "https://example.com/" + std::to_string(i);
    all.push_back(step);
  }
  return all;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(OutsideOpener, OpensAtMostOneAddressForEachActionOfTheUsersOwn) {
  const Step press{Step::press};
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> opened;
  } cases[] = {
      {"open_url with no action", {{Step::open_url, "mailto:a@b.c"}}, {}},
      {"open_url after a press", {press, {Step::open_url, "mailto:a@b.c"}}, {"mailto:a@b.c"}},
      {"a click's handler calling window.open 100 times", std::vector{press} + times(100, {Step::new_window}),
       {"https://example.com/0"}},
      {"a click's handler calling open_url 30 times", std::vector{press} + times(30, {Step::open_url}),
       {"https://example.com/0"}},
      {"two presses, two opens", {press, {Step::open_url, "https://a.example/"}, press, {Step::new_window, "https://b.example/"}},
       {"https://a.example/", "https://b.example/"}},
      // A frame a click's handler made carries the click's gesture; it never opens, nor spends the action.
      {"30 frames, then the user's own link", std::vector{press} + times(30, {Step::frame_nav}) + std::vector{Step{Step::top_nav, "https://x.example/"}},
       {"https://x.example/"}},
      {"a gesture with no press the window saw", {{Step::new_window}, {Step::top_nav}}, {}},
      {"a script's window with a press before", {press, {Step::script_window}}, {}},
      {"an action that has gone stale", {press, {Step::wait, "", UserActions::kFresh + 1ms}, {Step::open_url}}, {}},
      {"an action just fresh enough", {press, {Step::wait, "", UserActions::kFresh}, {Step::open_url}},
       {"https://example.com/"}},
      // An address the scopes refuse leaves the action for the next.
      {"out of scope, then in scope", {press, {Step::open_url, "file:///etc/passwd"}, {Step::open_url, "http://a/"}, {Step::open_url}},
       {"https://example.com/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(play(c.steps).opened, c.opened);
  }
}

TEST(OutsideOpener, OpenUrlSaysWhyItOpenedNothing) {
  Time now{};
  OutsideOpener opener(kOpenerScopes, PageSource::embedded, [](const std::string&) { return false; }, [&] { return now; });
  // The scope refusal comes before the action check. Without a press, the text names the click
  // rule; after a press, an opener that fails gives its own text.
  EXPECT_EQ(opener.open_url("file:///etc/passwd").value_or(""), "url file:///etc/passwd is not allowed to be opened");
  EXPECT_EQ(opener.open_url("https://a.example/").value_or(""),
            "url https://a.example/ is opened only on the user's own click, once");
  opener.user_acted();
  EXPECT_EQ(opener.open_url("https://a.example/").value_or(""), "no opener could be started for https://a.example/");
}

TEST(OutsideOpener, TheAppsOwnPageStaysInTheViewWithoutAnAction) {
  // Built without a clock argument; these calls do not depend on the time.
  OutsideOpener opener(kOpenerScopes, PageSource::embedded, [](const std::string&) { return true; });
  // about:blank stays in the view even from a frame without a gesture.
  EXPECT_TRUE(opener.navigate("about:blank", NavigationKind::in_view, {false, false}));
  EXPECT_FALSE(opener.navigate("https://example.com/", NavigationKind::in_view, {true, false}));
}

TEST(OutsideOpener, RefusalsOfEveryKindLogOneLine) {
  ::testing::internal::CaptureStderr();
  // After one open, 150 refusals of three kinds give one line, naming example.com/1, the first
  // address refused, since /0 was the one opened.
  auto run = play(std::vector<Step>{Step{Step::press}} + times(50, {Step::new_window}) + times(50, {Step::frame_nav}) +
                  times(50, {Step::open_url}));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.opened.size(), 1u);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("https://example.com/1"), std::string::npos) << err;
}

TEST(UserActions, APressOnAnotherThreadCounts) {
  UserActions actions;
  std::thread([&] { actions.acted(); }).join();
  // take consumes the press, so a second take finds none.
  EXPECT_TRUE(actions.take());
  EXPECT_FALSE(actions.take());
}

}  // namespace
}  // namespace tarnel::host
