/*
 * Runs a scripted reader child that prints the given text and ends with the given exit code. It
 * checks that read_in_child yields an answer only when the child exits with 0 after printing JSON.
 */
#include "phones/reader_process.h"

#include <gtest/gtest.h>

#include "support/test_main/scripted_reader.h"

namespace tarnel::phones {
namespace {

// A reader that failed gave no answer, whatever it printed before it ended.
TEST(ReaderProcess, OnlyAReaderThatSucceededAnswers) {
  struct Case {
    const char* printed;
    const char* exit_code;
    bool answered;
  };
  // Empty output with exit 0 also gives no answer.
  for (const auto& c : {Case{"[]", "0", true}, Case{"[]", "3", false}, Case{"{\"status\":\"ok\"}", "1", false},
                        Case{"", "0", false}}) {
    SCOPED_TRACE(std::string(c.printed) + " then exit " + c.exit_code);
    auto reading = read_in_child({testing::kScriptedReaderRequest, c.printed, c.exit_code}, std::chrono::seconds(30));
    EXPECT_EQ(reading.answer.has_value(), c.answered);
    if (c.answered) {
      EXPECT_EQ(*reading.answer, Json::array());
    }
    EXPECT_FALSE(reading.timed_out);
  }
}

}  // namespace
}  // namespace tarnel::phones
