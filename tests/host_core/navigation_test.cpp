/*
 * Checks decide_navigation, which takes an address, its kind (in the view or a new window), how
 * the load started and the allowed scopes. It answers whether the view keeps the load and which
 * address, if any, goes to the system's opener. In the cases, refused_unasked marks an in-scope
 * address that was refused because the load did not start from a gesture in the top frame. A
 * refusal flood logging one line and the dev-server source are checked as well.
 */
#include "host_core/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host_core/app_address.h"
#include "host_core/app_scopes.h"

namespace tarnel::host {
namespace {

// The first member is top_frame and the second user_gesture, so this is a gesture in the top
// frame.
constexpr NavigationStart kClick{true, true};

TEST(Navigation, TheOwnPageStaysAndOtherAddressesGoToTheOpenerWhenTheScopesAllow) {
  using K = NavigationKind;
  std::string own = app_address("index.html");
  // The app's page, fragments of it, about:blank, data: and the app's own blob: addresses stay in
  // the view. An upper-case scheme reaches the opener lowercased. Malformed mailto and http
  // addresses are refused even though their schemes are in scope.
  struct Case {
    std::string uri;
    K kind;
    bool stay;
    const char* opened;  // nullptr: nowhere
  } cases[] = {
      {own, K::in_view, true, nullptr},
      {own + "#/settings", K::in_view, true, nullptr},
      {"about:blank", K::in_view, true, nullptr},
      {"data:text/html,x", K::in_view, true, nullptr},
      {"blob:" + own + "1234", K::in_view, true, nullptr},
      {"https://example.com/a", K::in_view, false, "https://example.com/a"},
      {"HTTPS://example.com/", K::in_view, false, "https://example.com/"},
      {"mailto:a@b.c", K::in_view, false, "mailto:a@b.c"},
      {"file:///etc/passwd", K::in_view, false, nullptr},
      {"javascript:alert(1)", K::in_view, false, nullptr},
      {"mailto:/.//x", K::in_view, false, nullptr},
      {"http:/+0as:/..//YY", K::in_view, false, nullptr},
      {"", K::in_view, false, nullptr},
      // A second window is never made: not for the app's own page either.
      {own, K::new_window, false, nullptr},
      {"about:blank", K::new_window, false, nullptr},
      {"https://example.com/", K::new_window, false, "https://example.com/"},
      {"sms:+84901234567", K::new_window, false, "sms:+84901234567"},
      {"ftp://example.com/", K::new_window, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    // Every case here uses kClick, so only the address, its kind and the scopes decide.
    NavigationDecision d = decide_navigation(PageSource::embedded, c.uri, c.kind, kClick, kAppScopes);
    EXPECT_EQ(d.stay, c.stay);
    EXPECT_EQ(d.open_outside, c.opened ? std::optional<std::string>(c.opened) : std::nullopt);
  }
}

// A frame's own load, a script moving the page in a loop: neither opens anything outside.
TEST(Navigation, OnlyTheUsersOwnActionInTheTopFrameLeavesForTheOpener) {
  using K = NavigationKind;
  std::string own = app_address("index.html");
  // script is the top frame without a gesture, frame has neither, and click_in_frame has a gesture
  // in a frame.
  const NavigationStart script{true, false}, frame{false, false}, click_in_frame{false, true};
  struct Case {
    std::string uri;
    K kind;
    NavigationStart start;
    bool stay;
    const char* opened;
    bool refused_unasked;
  } cases[] = {
      {"https://example.com/a", K::in_view, kClick, false, "https://example.com/a", false},
      {"https://example.com/a", K::in_view, script, false, nullptr, true},
      {"https://example.com/a", K::in_view, frame, false, nullptr, true},
      {"https://example.com/a", K::in_view, click_in_frame, false, nullptr, true},
      {"mailto:a@b.c", K::in_view, script, false, nullptr, true},
      {"https://example.com/w", K::new_window, kClick, false, "https://example.com/w", false},
      {"https://example.com/w", K::new_window, script, false, nullptr, true},
      // Staying in the app asks for no gesture, in any frame.
      {own + "#/usb", K::in_view, script, true, nullptr, false},
      {"about:blank", K::in_view, frame, true, nullptr, false},
      {"data:text/html,x", K::in_view, frame, true, nullptr, false},
      // Out of scope stays refused, and is no page content's doing.
      {"file:///etc/passwd", K::in_view, kClick, false, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri + (c.start.top_frame ? " top" : " frame") + (c.start.user_gesture ? " gesture" : ""));
    NavigationDecision d = decide_navigation(PageSource::embedded, c.uri, c.kind, c.start, kAppScopes);
    EXPECT_EQ(d.stay, c.stay);
    EXPECT_EQ(d.open_outside, c.opened ? std::optional<std::string>(c.opened) : std::nullopt);
    EXPECT_EQ(d.refused_unasked, c.refused_unasked);
  }
}

TEST(Navigation, ARefusalFloodLogsOneLine) {
  RefusedNavigationLog log;
  ::testing::internal::CaptureStderr();
  // A hundred refusals give one stderr line, and that line names the first address.
  for (int i = 0; i < 100; ++i) log.note("https://example.com/" + std::to_string(i));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("https://example.com/0"), std::string::npos) << err;
}

TEST(Navigation, ADevelopmentBuildKeepsItsServersPageInTheWindow) {
  auto d = decide_navigation(PageSource::dev_server, "http://localhost:1420/x", NavigationKind::in_view, kClick, kAppScopes);
  EXPECT_TRUE(d.stay);
  d = decide_navigation(PageSource::dev_server, "http://localhost:1420/x", NavigationKind::new_window, kClick, kAppScopes);
  EXPECT_FALSE(d.stay);
  EXPECT_FALSE(d.open_outside.has_value());
}

}  // namespace
}  // namespace tarnel::host
