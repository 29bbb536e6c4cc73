/*
 * Checks guarded(name, body, refuse). A body that returns passes its value through and writes
 * nothing to stderr. A body that throws gets one stderr line naming the callback and the
 * exception's message, or "unknown exception" for a thrown non-exception, and the refuse
 * callback's value is returned instead.
 */
#include "host/callback_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarnel::host {
namespace {

TEST(CallbackGuard, AThrowingBodyIsLoggedOnceAndRefused) {
  struct Case {
    const char* what;
    void (*body)();
    const char* logged;
  } cases[] = {
      {"a standard exception", [] { throw std::runtime_error("bad address"); }, "tarnel: navigation: bad address\n"},
      {"anything else", [] { throw 42; }, "tarnel: navigation: unknown exception\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int refused = 0;
    ::testing::internal::CaptureStderr();
    int answer = guarded(
        "navigation",
        [&] {
          c.body();
          return 1;
        },
        [&] {
          // Counted, so a refuse callback run twice would show as 2.
          ++refused;
          return 2;
        });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.logged);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(refused, 1);
  }
}

TEST(CallbackGuard, ABodyThatReturnsIsNotRefused) {
  ::testing::internal::CaptureStderr();
  bool refused = false;
  EXPECT_EQ(guarded("create", [] { return 7; }, [&] { refused = true; return 0; }), 7);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(refused);
}

}  // namespace
}  // namespace tarnel::host
