/*
 * Tests ChildRegistry<int>. start runs a callback and keeps the id it returns, forget drops an id,
 * and end_all hands each kept id to a callback. The AfterEnd value chooses what start does after
 * end_all: allow_new runs the callback and keeps the child, while refuse_new skips the callback
 * entirely and returns nullopt.
 */
#include "platform/child_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnel::platform {
namespace {

// Collects, in the order given, the ids that end_all passes to its callback.
std::vector<int> ended_by(ChildRegistry<int>& children, AfterEnd after) {
  std::vector<int> ended;
  children.end_all(after, [&](int id) { ended.push_back(id); });
  return ended;
}

TEST(ChildRegistry, EndsTheChildrenStillKept) {
  ChildRegistry<int> children;
  EXPECT_EQ(children.start([] { return std::optional<int>(3); }), 3);
  EXPECT_EQ(children.start([] { return std::optional<int>(5); }), 5);
  // A callback that returns nullopt leaves nothing kept, and start returns that nullopt.
  EXPECT_EQ(children.start([] { return std::optional<int>(); }), std::nullopt);
  children.forget(3);
  // Id 3 was forgotten, so only 5 is ended.
  EXPECT_EQ(ended_by(children, AfterEnd::allow_new), std::vector<int>{5});
}

TEST(ChildRegistry, AfterTheEndStartsNothingUnlessTheProgramGoesOn) {
  for (auto after : {AfterEnd::allow_new, AfterEnd::refuse_new}) {
    SCOPED_TRACE(after == AfterEnd::allow_new ? "allow_new" : "refuse_new");
    ChildRegistry<int> children;
    // end_all on an empty registry, only to put it into its after-end state.
    ended_by(children, after);
    bool started = false;
    auto id = children.start([&] {
      started = true;
      return std::optional<int>(7);
    });
    bool goes_on = after == AfterEnd::allow_new;
    EXPECT_EQ(started, goes_on);
    EXPECT_EQ(id.has_value(), goes_on);
    // A second end_all: under allow_new the child started after the first end is ended as well.
    EXPECT_EQ(ended_by(children, after), goes_on ? std::vector<int>{7} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace tarnel::platform
