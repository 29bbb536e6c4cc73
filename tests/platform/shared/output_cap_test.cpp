/*
 * Tests keep_output, which appends arriving text to ChildOutput::out up to cap bytes and sets
 * out_cut when any byte is dropped. Text already held is never trimmed, even when it is over the
 * cap, and once set the flag stays set.
 */
#include "platform/output_cap.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel::platform {
namespace {

TEST(OutputCap, KeepsWhatFitsAndMarksTheRestDropped) {
  struct Case {
    std::size_t held;
    std::size_t arriving;
    std::size_t cap;
    std::size_t kept;
    bool cut;
  } cases[] = {
      {0, 5, 10, 5, false}, {5, 5, 10, 10, false}, {5, 6, 10, 10, true}, {10, 1, 10, 10, true},
      {0, 0, 0, 0, false},  {0, 1, 0, 0, true},    {12, 3, 10, 12, true},
  };
  // 5 held plus 6 arriving under cap 10 keeps 5 new bytes and marks a cut. 12 held under cap 10
  // stays 12 bytes. An empty arrival marks no cut, even at cap 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " held, " << c.arriving << " arriving, cap " << c.cap);
    ChildOutput out;
    out.out.assign(c.held, 'h');
    keep_output(out, std::string(c.arriving, 'a'), c.cap);
    EXPECT_EQ(out.out.size(), c.kept);
    EXPECT_EQ(out.out_cut, c.cut);
    // The held prefix is unchanged; new text is only ever appended after it.
    EXPECT_EQ(out.out.substr(0, c.held), std::string(c.held, 'h'));
  }
}

TEST(OutputCap, ACutOutputStaysCut) {
  ChildOutput out;
  keep_output(out, "abcdef", 4);
  // An empty later call does not clear the cut flag.
  keep_output(out, "", 4);
  EXPECT_EQ(out.out, "abcd");
  EXPECT_TRUE(out.out_cut);
}

}  // namespace
}  // namespace tarnel::platform
