/*
 * Checks build_on_context_thread. The builder runs on a thread other than the caller's, with a
 * stack of at least kContextStackBytes, and its AppContext comes back in the outcome. A builder
 * that throws yields no context and an empty thread_error, and its message appears on stderr.
 */
#include "host/context_thread.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnel::host {
namespace {

// Reads the running thread's real stack size; pthread_getattr_np is a GNU extension, so this needs
// glibc.
std::size_t own_stack_size() {
  pthread_attr_t attr;
  pthread_getattr_np(pthread_self(), &attr);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

TEST(ContextThread, BuildsOnAThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  pthread_t caller = pthread_self();
  bool other_thread = false;
  ContextOutcome outcome = build_on_context_thread([&] {
    stack = own_stack_size();
    other_thread = !pthread_equal(caller, pthread_self());
    return create_app_context();
  });
  ASSERT_TRUE(outcome.context.has_value());
  EXPECT_TRUE(outcome.thread_error.empty());
  EXPECT_EQ(outcome.context->product_name, "Tarnel");
  EXPECT_TRUE(other_thread);
  // At least rather than equal, since the thread library may round the requested size up.
  EXPECT_GE(stack, kContextStackBytes);
}

TEST(ContextThread, AFailureInsideLeavesNoContext) {
  ::testing::internal::CaptureStderr();
  ContextOutcome outcome = build_on_context_thread([]() -> AppContext { throw std::runtime_error("bad table"); });
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(outcome.context.has_value());
  EXPECT_TRUE(outcome.thread_error.empty());
  EXPECT_NE(err.find("bad table"), std::string::npos) << err;
}

}  // namespace
}  // namespace tarnel::host
