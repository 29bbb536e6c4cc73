/*
 * Checks the process runners run_hidden, run_with_timeout and run_exit_code, plus
 * CommandTimeLimit, using shell scripts that FakePrograms puts on PATH. nullopt stands for no
 * usable result: a missing program, a timeout, or a failure with no output. Output is repaired to
 * UTF-8 and capped at kMaxChildOutput. Deadlines kill the whole process group. A command's time
 * limit covers every run inside it. Programs only Windows has are never started, and end_children
 * stops current children and refuses new ones.
 */
#include "core/runners.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/fake_programs.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "support/until.h"

namespace tarnel::core {
namespace {

using testing::FakePrograms;
using Clock = std::chrono::steady_clock;

// Expected results of run_hidden and run_with_timeout for the same script; std::nullopt means no
// result.
struct ExitCase {
  const char* name;
  const char* body;
  std::optional<std::string> hidden;
  std::optional<std::string> timed;
};

TEST(Runners, ExitCodeMatrix) {
  // run_hidden gives nullopt for a failing run with no output but returns output even on failure,
  // while run_with_timeout answers "" there. An invalid byte becomes U+FFFD, and only a leading
  // byte-order mark is dropped.
  const ExitCase cases[] = {
      {"ok-silent", "exit 0", "", ""},
      {"fail-silent", "exit 1", std::nullopt, ""},
      {"fail-printing", "printf out; exit 3", "out", "out"},
      {"ok-printing", "printf 'a b\\n'", "a b\n", "a b\n"},
      {"stderr-only", "printf err >&2; exit 2", std::nullopt, ""},
      {"invalid-utf8", "printf 'a\\377b'", "a\xEF\xBF\xBD" "b", "a\xEF\xBF\xBD" "b"},
      {"byte-order-mark", "printf '\\357\\273\\277[\\357\\273\\277]'", "[\xEF\xBB\xBF]", "[\xEF\xBB\xBF]"},
  };
  FakePrograms fakes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.script(c.name, std::string("#!/bin/sh\n") + c.body + "\n");
    EXPECT_EQ(run_hidden(c.name, {"x"}), c.hidden);
    EXPECT_EQ(run_with_timeout(c.name, {"x"}, 20), c.timed);
  }
}

// The exit code comes back even when the program printed something. A missing program, or one cut
// off at the limit, gives nullopt.
TEST(Runners, ExitCodeAlone) {
  FakePrograms fakes;
  fakes.script("says-three", "#!/bin/sh\necho noise\nexit 3\n");
  fakes.script("stuck", "#!/bin/sh\nsleep 30\n");
  EXPECT_EQ(run_exit_code("says-three", {"version"}, 5), 3);
  EXPECT_EQ(run_exit_code("tarnel-no-such-program", {"version"}, 5), std::nullopt);
  EXPECT_EQ(run_exit_code("stuck", {"version"}, 1), std::nullopt) << "cut off at the limit";
}

TEST(Runners, MissingProgramGivesNothing) {
  FakePrograms fakes;
  EXPECT_EQ(run_hidden("tarnel-no-such-program", {"x"}), std::nullopt);
  EXPECT_EQ(run_with_timeout("tarnel-no-such-program", {"x"}, 5), std::nullopt);
}

TEST(Runners, BareNamesAreNotSearchedInTheWorkingFolder) {
  FakePrograms fakes;
  auto dir = fakes.dir() / "cwd";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "local-tool") << "#!/bin/sh\necho hijacked\n";
  std::filesystem::permissions(dir / "local-tool", std::filesystem::perms::owner_all);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  ::setenv("PATH", (".:" + fakes.dir().string() + ":cwd").c_str(), 1);
  EXPECT_EQ(run_hidden("local-tool", {"x"}), std::nullopt);
  std::filesystem::current_path(old);
}

TEST(Runners, ArgumentsArriveIntact) {
  FakePrograms fakes;
  fakes.respond("powershell", "Get-Thing", "[]");
  // Quotes, backslashes and a tab must reach the program unchanged, as a single argument after the
  // platform's UTF-8 output line.
  const std::string script = "$x = \"a b\"\n'quoted' \\\\ \"tail\\\" \t end";
  EXPECT_EQ(run_hidden(kPowershell, powershell_long(script + " Get-Thing")), "[]");
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"-NoProfile", "-ExecutionPolicy", "Bypass", "-Command",
                                                std::string(platform::kUtf8OutputLine) + script + " Get-Thing"}));
}

TEST(Runners, LargeOutputOnBothStreamsDoesNotDeadlock) {
  FakePrograms fakes;
  // Four MiB goes to each stream, interleaved. A runner that drained only one pipe would leave the
  // child blocked on the other, full one. Only standard output counts toward the size.
  fakes.script("chatty",
               "#!/bin/sh\n"
               "i=0; while [ $i -lt 4 ]; do head -c 1048576 /dev/zero | tr '\\0' e >&2;"
               " head -c 1048576 /dev/zero | tr '\\0' o; i=$((i+1)); done\n");
  auto hidden = run_hidden("chatty", {"x"});
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->size(), 4u * 1048576u);
  auto timed = run_with_timeout("chatty", {"x"}, 30);
  ASSERT_TRUE(timed);
  EXPECT_EQ(timed->size(), 4u * 1048576u);
}

// A killed process whose parent is gone may linger as a zombie until reaped.
bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(Runners, DeadlineKillsTheChildAndItsChildren) {
  FakePrograms fakes;
  auto pids = fakes.dir() / "pids";
  // The script records the pid of its background sleep, then its own pid, and waits. Both must
  // end, so the deadline kills the whole group and not just the shell.
  fakes.script("slow", "#!/bin/sh\nsleep 10 & echo $! > " + pids.string() +
                           "\necho $$ >> " + pids.string() + "\nwait\n");
  auto start = Clock::now();
  EXPECT_EQ(run_with_timeout("slow", {"x"}, 1), std::nullopt);
  // At least 950 ms shows the one-second limit was not cut short.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(950));
  std::ifstream in(pids);
  pid_t grandchild = 0, child = 0;
  in >> grandchild >> child;
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(tarnel::testing::until([&] { return !alive(grandchild) && !alive(child); }));
}

// With a limit of 0 the child is killed at the first poll, well before its 5-second sleep ends.
TEST(Runners, ZeroLimitKillsAtTheFirstPoll) {
  FakePrograms fakes;
  fakes.script("slow", "#!/bin/sh\nsleep 5\n");
  // Left to end by itself, the program answers empty output, not nothing.
  EXPECT_EQ(run_with_timeout("slow", {"x"}, 0), std::nullopt);
}

// Each call must come back while the grandchild still holds the pipe open.
TEST(Runners, AGrandchildHoldingThePipeDoesNotHoldTheCall) {
  FakePrograms fakes;
  auto pids = fakes.dir() / "pids";
  // The grandchild leaves the child's group, which ends with the call, and keeps the pipe open.
  fakes.script("leaver", "#!/bin/sh\nprintf done\nsetsid sleep 300 &\necho $! >> " + pids.string() + "\nexit 0\n");
  EXPECT_EQ(run_with_timeout("leaver", {"x"}, 20), "done");
  EXPECT_EQ(run_hidden("leaver", {"x"}), "done");
  std::ifstream in(pids);
  std::vector<pid_t> grandchildren;
  for (pid_t pid = 0; in >> pid;) grandchildren.push_back(pid);
  ASSERT_EQ(grandchildren.size(), 2u);
  for (pid_t pid : grandchildren) {
    EXPECT_TRUE(alive(pid)) << "the call waited for the grandchild to end";
    ::kill(pid, SIGKILL);
  }
}

TEST(Runners, AFloodOfOutputIsCutAtTheLimitAndTheChildStillEnds) {
  FakePrograms fakes;
  // 52428800 bytes, 50 MiB, of 'x' is cut to kMaxChildOutput, and the call still returns. The
  // "tail" written to standard error never appears in the output.
  fakes.script("flood", "#!/bin/sh\nhead -c 52428800 /dev/zero | tr '\\0' x\nprintf tail >&2\n");
  auto out = run_with_timeout("flood", {"x"}, 60);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), platform::kMaxChildOutput);
  EXPECT_EQ(out->find_first_not_of('x'), std::string::npos);
  EXPECT_EQ(run_hidden("flood", {"x"})->size(), platform::kMaxChildOutput);
}

// A program that chains runs: one limit over all of them, however long each may take.
TEST(Runners, ACommandsTimeLimitCoversEveryRunInIt) {
  FakePrograms fakes;
  fakes.script("hung", "#!/bin/sh\nexec sleep 30\n");
  fakes.script("quick", "#!/bin/sh\nprintf ok\n");
  {
    // While the limit is in scope, each run draws on the same one second. Once it is spent, later
    // runs give nullopt without starting, as the empty call log shows.
    CommandTimeLimit limit(std::chrono::seconds(1));
    EXPECT_EQ(run_hidden("hung", {"x"}), std::nullopt) << "left to end by itself, it answers empty output";
    EXPECT_EQ(run_hidden("quick", {"x"}), std::nullopt);
    EXPECT_EQ(run_with_timeout("quick", {"x"}, 20), std::nullopt);
    EXPECT_TRUE(fakes.calls("quick").empty()) << "nothing starts once the command's time is spent";
  }
  EXPECT_EQ(run_hidden("quick", {"x"}), "ok") << "the limit ends with its command";
  {
    // With nested limits, the longer inner limit does not stop a quick run under the outer one.
    CommandTimeLimit outer(std::chrono::seconds(60));
    CommandTimeLimit inner(std::chrono::seconds(120));
    EXPECT_EQ(run_hidden("quick", {"x"}), "ok");
  }
}

// Said once per process, so a platform without the program is not drowned in it.
TEST(Runners, AMissingProgramIsLoggedOnce) {
  FakePrograms fakes;
  ::testing::internal::CaptureStderr();
  // Three attempts produce one line on standard error.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run_hidden("tarnel-missing-once", {"x"}), std::nullopt);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "tarnel: tarnel-missing-once: is not installed; its readings stay empty\n");
}

// Windows' own programs are never there on Linux: one put on PATH anyway is
// not started, and nothing is said of them at every start.
TEST(Runners, ProgramsOnlyWindowsHasAreNotTriedOnLinux) {
  testing::TempTree bin;
  for (const char* name : {"powershell", "dsregcmd", "manage-bde", "netsh", "winget"}) {
    // Each script would leave a ".ran" marker if started, so the missing markers prove none of
    // them ran. Standard error also stays empty.
    bin.write(name, "#!/bin/sh\ntouch \"$0.ran\"\nprintf out\n");
    std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
  }
  bin.write("adb", "#!/bin/sh\nprintf out\n");
  std::filesystem::permissions(bin / "adb", std::filesystem::perms::owner_all);
  testing::ScopedEnv path("PATH", bin.root());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run_hidden(kPowershell, powershell_short("Get-CimInstance Win32_BIOS")), std::nullopt);
  EXPECT_EQ(run_hidden("dsregcmd", {"/status"}), std::nullopt);
  EXPECT_EQ(run_hidden("manage-bde", {"-status", "C:"}), std::nullopt);
  EXPECT_EQ(run_exit_code("netsh", {"wlan", "show", "interfaces"}, 5), std::nullopt);
  EXPECT_EQ(run_with_timeout("winget", {"upgrade"}, 5), std::nullopt);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (const char* name : {"powershell", "dsregcmd", "manage-bde", "netsh", "winget"})
    EXPECT_FALSE(std::filesystem::exists(bin / (std::string(name) + ".ran"))) << name;
  EXPECT_EQ(run_hidden("adb", {"version"}), "out") << "the system's own programs run";
}

TEST(Runners, TheProgramsOnlyWindowsHas) {
  // Matching is exact and case-sensitive: "pwsh", "Powershell" and "powershell.exe" do not count.
  for (const char* name : {"powershell", "dsregcmd", "manage-bde", "netsh", "winget"})
    EXPECT_TRUE(platform::other_system_program(name)) << name;
  for (const char* name : {"adb", "nvidia-smi", "gdbus", "pwsh", "Powershell", "powershell.exe", ""})
    EXPECT_FALSE(platform::other_system_program(name)) << name;
}

// In a process of its own: once every child is ended, no new one starts.
TEST(Runners, EveryChildEndsWithTheProgram) {
  FakePrograms fakes;
  auto pids = fakes.dir() / "pids";
  fakes.script("adb", "#!/bin/sh\nsleep 30 & echo $! > " + pids.string() + ".tmp\nmv " + pids.string() +
                          ".tmp " + pids.string() + "\nwait\n");
  fakes.script("quick", "#!/bin/sh\nprintf ok\n");
  // end_children runs in a forked process, so it cannot touch the test runner's own children. The
  // exit status carries the verdict back.
  pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    std::optional<platform::ChildOutput> out;
    // The query has a two-minute deadline, so an answer that is not timed out shows end_children
    // ended it early.
    std::thread query([&] { out = platform::run_child("adb", {"shell"}, {.deadline = std::chrono::minutes(2)}); });
    bool started = testing::until([&] { return std::filesystem::exists(pids); }, std::chrono::seconds(20));
    platform::end_children();
    query.join();
    std::ifstream in(pids);
    pid_t grandchild = 0;
    in >> grandchild;
    // A killed process takes a moment to be gone.
    bool ended = started && out && !out->timed_out && grandchild > 0 &&
                 testing::until([&] { return !alive(grandchild); }, std::chrono::seconds(10));
    // After end_children, even a quick program is refused.
    bool refused = !platform::run_child("quick", {"x"}, {.deadline = std::chrono::seconds(20)});
    ::_exit(ended && refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Runners, ChildReadsEndOfInputAtOnce) {
  FakePrograms fakes;
  // cat finishes at once, so the child's input is already at end of file and not left open.
  fakes.script("reader", "#!/bin/sh\ncat; printf end\n");
  EXPECT_EQ(run_with_timeout("reader", {"x"}, 5), "end");
  EXPECT_EQ(run_hidden("reader", {"x"}), "end");
}

}  // namespace
}  // namespace tarnel::core
