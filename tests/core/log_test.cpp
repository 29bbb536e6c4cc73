/*
 * Checks the core log. Every line goes to standard error, while the log file receives only the
 * lines written between log_to_file(path) and log_to_file({}), each prefixed with a UTC timestamp.
 * The second test floods the file to show it rolls over to a previous file and neither file passes
 * kLogFileCap.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/log_file.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::core {
namespace {

// Standard error keeps every line as it was; the file gets each with its time.
TEST(Log, LinesGoToStandardErrorAndToTheLogFileOnceThereIsOne) {
  testing::TempTree t;
  ::testing::internal::CaptureStderr();
  // Written before a file is set, so it appears on standard error only; the file pattern below
  // leaves it out.
  log_failure("before", "the file");
  log_to_file(t / "tarnel.log");
  log_start("0.3.3", "tarnel://app/", "linux-x86_64");
  log_failure("dsregcmd", "cannot be started");
  log_line("error while running tarnel application: no display");
  // An empty path stops writing to the file; later lines reach standard error only.
  log_to_file({});
  log_failure("after", "the file");
  std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(said,
            "tarnel: before: the file\n"
            "tarnel: start: version 0.3.3, page tarnel://app/, platform linux-x86_64\n"
            "tarnel: dsregcmd: cannot be started\n"
            "error while running tarnel application: no display\n"
            "tarnel: after: the file\n");
  // The timestamp form is YYYY-MM-DDThh:mm:ssZ followed by a space.
  const std::string time = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z ";
  std::regex written(time + "tarnel: start: version 0\\.3\\.3, page tarnel://app/, platform linux-x86_64\n" + time +
                     "tarnel: dsregcmd: cannot be started\n" + time +
                     "error while running tarnel application: no display\n");
  std::string file = testing::read_file(t / "tarnel.log");
  EXPECT_TRUE(std::regex_match(file, written)) << file;
}

TEST(Log, TheFileKeepsWithinItsCap) {
  testing::TempTree t;
  ::testing::internal::CaptureStderr();
  log_to_file(t / "tarnel.log");
  // 600 lines of 4000 characters each, enough to fill the file past its cap and make it roll.
  const std::string what(4000, 'x');
  for (int i = 0; i < 600; ++i) log_failure("flood", what);
  log_to_file({});
  ::testing::internal::GetCapturedStderr();
  auto current = std::filesystem::file_size(t / "tarnel.log");
  auto previous = std::filesystem::file_size(platform::LogFile::previous(t / "tarnel.log"));
  EXPECT_LE(current, kLogFileCap);
  EXPECT_LE(previous, kLogFileCap);
  // The previous file ends within 5000 bytes of the cap, about one flood line, so the file rolls
  // only when the next line would not fit.
  EXPECT_GT(previous, kLogFileCap - 5000);
}

}  // namespace
}  // namespace tarnel::core
