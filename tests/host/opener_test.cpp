/*
 * Checks open_outside against a fake gio program. An address inside the scopes returns no error
 * and runs "gio open ADDRESS". Addresses outside them return an error and start nothing.
 */
#include "host/opener.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/fake_programs.h"
#include "support/until.h"

namespace tarnel::host {
namespace {

using testing::FakePrograms;

const std::vector<std::string> kScopes = {"mailto:*", "https://*"};

// The one opener the settings pages and the files use gets the address too.
TEST(OpenOutside, HandsTheAddressToTheDesktopsOpener) {
  FakePrograms fakes;
  fakes.respond("gio", "", "");
  EXPECT_EQ(open_outside("https://example.com/a?b=1", kScopes), std::nullopt);
  // The program may start after open_outside returns, so the test polls for up to two seconds
  // before reading the calls.
  testing::until([&] { return !fakes.calls("gio").empty(); }, std::chrono::seconds(2));
  EXPECT_EQ(fakes.calls("gio"), (std::vector<std::vector<std::string>>{{"open", "https://example.com/a?b=1"}}));
}

TEST(OpenOutside, StartsNothingForAnAddressOutsideTheScopes) {
  FakePrograms fakes;
  fakes.respond("gio", "", "");
  EXPECT_TRUE(open_outside("file:///etc/passwd", kScopes).has_value());
  // http is not in kScopes, so even a plain web address is refused.
  EXPECT_TRUE(open_outside("http://example.com/", kScopes).has_value());
  EXPECT_TRUE(fakes.calls("gio").empty());
}

}  // namespace
}  // namespace tarnel::host
