/*
 * Runs run_child, find_program and start_detached against fake programs. The tests check output
 * and exit codes, argument quoting, time limits, output caps, program lookup on PATH and job
 * memory limits. FakePrograms sets up a fake under a name, with an answer keyed on a word of its
 * arguments and a behaviour such as hanging, flooding or leaving a process behind. It also records
 * the arguments each call received. Where a test needs a process gone, it polls the process table
 * through gone_soon rather than checking once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/process.h"
#include "platform/sysinfo.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/until.h"

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;
using testing::FakePrograms;

// Whether a process of that image name runs now.
bool running(const std::string& image) {
  // A fresh table per call, filled by one refresh.
  ProcessTable table;
  table.refresh();
  for (const auto& p : table.processes())
    if (p.name == image) return true;
  return false;
}

// An ended process may take a moment to leave the table.
bool gone_soon(const std::string& image) {
  return testing::until([&] { return !running(image); });
}

TEST(Win32Runner, PrintsItsOutputAndExitCode) {
  FakePrograms fakes;
  // The trailing 3 is the exit code the fake returns.
  fakes.respond("talker", "hello", "out put\r\n", 3);
  auto out = run_child("talker", {"hello"}, {.deadline = std::chrono::seconds(30)});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->out, "out put\r\n");
  EXPECT_EQ(out->exit_code, 3);
  EXPECT_FALSE(out->timed_out);
}

TEST(Win32Runner, AwkwardArgumentsArriveWhole) {
  FakePrograms fakes;
  fakes.respond("echoer", "end", "ok");
  // The list covers an empty argument, blanks, a tab, quotes, backslashes before a quote and at
  // the end, non-ASCII text, a line break and a UNC path. Each must reach the child unchanged, as
  // the recorded call list shows.
  const std::vector<std::string> args = {"",        "a b",        "tab\there",  "say \"hi\"", "a\"b",
                                         "C:\\a b\\", "x\\\\\"y",   "Müller €",   "line\nbreak", "\\\\srv\\share\\",
                                         "end"};
  auto out = run_child("echoer", args, {.deadline = std::chrono::seconds(30)});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->out, "ok");
  auto calls = fakes.calls("echoer");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], args);
}

TEST(Win32Runner, ATimeLimitEndsTheChildAndWhatItStarted) {
  FakePrograms fakes;
  FakePrograms::Behaviour hang;
  // Both the fake and what it leaves behind would run 30 s, far past the 1 s deadline.
  hang.hang_seconds = 30;
  hang.leave_seconds = 30;
  fakes.respond("sleeper", "x", hang);
  auto start = Clock::now();
  auto out = run_child("sleeper", {"x"}, {.deadline = std::chrono::seconds(1)});
  auto took = Clock::now() - start;
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->timed_out);
  // 950 ms rather than a full second leaves a margin for clock granularity.
  EXPECT_GE(took, std::chrono::milliseconds(950));
  // The image name carries .exe, as the process table lists it.
  EXPECT_TRUE(gone_soon("sleeper.exe"));
}

TEST(Win32Runner, AnOrphanHoldingThePipeDoesNotHoldTheCall) {
  FakePrograms fakes;
  FakePrograms::Behaviour leave;
  leave.output = "done";
  // The fake answers and exits at once but leaves a process running for 60 s that holds the output
  // pipe. The call must return on the child's exit rather than wait for the pipe to close.
  leave.leave_seconds = 60;
  fakes.respond("leaver", "x", leave);
  auto out = run_child("leaver", {"x"}, {.deadline = std::chrono::seconds(30)});
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->timed_out) << "the call waited for the orphan, which outlives the deadline";
  EXPECT_EQ(out->out, "done");
  EXPECT_EQ(out->exit_code, 0);
  // The left-behind process must end as well.
  EXPECT_TRUE(gone_soon("leaver.exe"));
}

TEST(Win32Runner, AFloodIsCutAtTheCapAndTheChildStillEnds) {
  FakePrograms fakes;
  FakePrograms::Behaviour flood;
  // 24 MiB on standard output and 1 MiB on standard error, against a 4 MiB cap.
  flood.flood_bytes = 24u << 20;
  flood.error_output = std::string(1u << 20, 'e');
  fakes.respond("flooder", "x", flood);
  auto out = run_child("flooder", {"x"}, {.deadline = std::chrono::seconds(60), .max_output = 4u << 20});
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->timed_out);
  // Exactly 4194304 bytes are kept and flagged as cut. They consist only of the flood's x and y
  // characters, so none of the error stream's e bytes got in.
  EXPECT_EQ(out->out.size(), 4u << 20);
  EXPECT_TRUE(out->out_cut);
  EXPECT_EQ(out->out.find_first_not_of("xy"), std::string::npos);
}

TEST(Win32Runner, BareNamesComeFromAbsolutePathEntriesWithExe) {
  FakePrograms fakes;
  fakes.respond("tool", "x", "found");
  auto found = find_program("tool");
  ASSERT_TRUE(found);
  EXPECT_EQ(std::filesystem::path(*found).filename(), "tool.exe");
  // A name already ending in .exe is found as well.
  EXPECT_TRUE(find_program("tool.exe"));

  // A copy in the working folder, named by a relative PATH entry, is never taken.
  auto here = fakes.dir() / "cwd";
  // Copies sit both in the working folder and in a relative subfolder, so "." and "rel" in PATH
  // would each find one if followed.
  std::filesystem::create_directories(here / "rel");
  std::filesystem::copy_file(testing::fake_program(), here / "local.exe");
  std::filesystem::copy_file(testing::fake_program(), here / "rel" / "local.exe");
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(here);
  {
    // PATH holds the two relative entries, then the fakes' folder, which has no program named
    // local.
    testing::ScopedEnv path("PATH", (".;rel;" + testing::utf8_text(fakes.dir())).c_str());
    EXPECT_FALSE(find_program("local"));
    EXPECT_FALSE(run_child("local", {"x"}, {.deadline = std::chrono::seconds(10)}));
  }
  // The working folder is put back after the block has restored PATH.
  std::filesystem::current_path(old);
}

// Wine runs ntdll of its own, which names its version.
bool under_wine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// How a killed caller's child ends is shown by the phone reader's kill test.
TEST(Win32Runner, AChildsJobEndsWithTheCallerAndHoldsItsMemory) {
  if (under_wine()) GTEST_SKIP() << "Wine neither reads back a job's limits nor holds its processes to its memory";
  FakePrograms fakes;
  FakePrograms::Behaviour report, small, large;
  report.report_job = true;
  small.commit_mib = 16;
  large.commit_mib = 256;
  fakes.respond("jobbed", "report", report);
  fakes.respond("jobbed", "small", small);
  fakes.respond("jobbed", "large", large);
  struct Case {
    const char* word;
    std::size_t max_memory;
    const char* out;
  };
  // With no limit the fake reports any memory, and a 64 MiB limit reads back as 67108864 bytes. A
  // 16 MiB commit fits under that limit, while a 256 MiB commit is refused.
  const Case cases[] = {
      {"report", 0, "ended on close, any memory\n"},
      {"report", 64u << 20, "ended on close, memory 67108864\n"},
      {"small", 64u << 20, "committed\n"},
      {"large", 64u << 20, "refused\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto out = run_child("jobbed", {c.word}, {.deadline = std::chrono::seconds(30), .max_memory = c.max_memory});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->out, c.out);
  }
}

TEST(Win32Runner, AMissingProgramIsNotStarted) {
  // A name that resolves to no program gives no result from run_child and started false from
  // start_detached.
  EXPECT_FALSE(run_child("tarnel-no-such-program", {"x"}, {.deadline = std::chrono::seconds(5)}));
  EXPECT_FALSE(start_detached("tarnel-no-such-program", {"x"}).started);
}

}  // namespace
}  // namespace tarnel::platform
