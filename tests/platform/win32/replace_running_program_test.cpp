/*
 * Checks replace_existing_file against a program that is running from the very file being
 * replaced, and checks that remove_stale_staged_files clears the file set aside once that program
 * has stopped. RunningCopy starts a copy of the fake program that waits while holding its
 * executable. replace_existing_file moves the running file to a name ending in ".old" and writes
 * the new content at the original name. An empty result from it means success, and any value is an
 * error.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// A copy of the fake program that only waits, running from `exe`.
class RunningCopy {
 public:
  // The fake program is copied to exe and started from there, so exe is the file the process runs
  // from.
  explicit RunningCopy(const fs::path& exe) {
    fs::copy_file(testing::fake_program(), exe);
    std::wstring line = L"\"" + exe.wstring() + L"\"";
    // The fake waits, holding its file, when it finds this in its environment.
    std::wstring env = L"TARNEL_FAKE_WAIT=60";
    env.push_back(L'\0');
    env.push_back(L'\0');
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // CreateProcessW may write into the command line buffer, so it is given the string's
    // modifiable data.
    started_ = ::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                                env.data(), nullptr, &si, &pi_) != 0;
  }
  ~RunningCopy() { stop(); }
  bool started() const { return started_; }
  // A zero wait returns WAIT_TIMEOUT only while the process has not ended.
  bool running() const { return started_ && ::WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
  // Waits for the terminated process to end, so its executable is no longer in use when the test
  // later removes the set-aside file.
  void stop() {
    // Because started_ is cleared at the end, repeat calls and the destructor do nothing.
    if (!started_) return;
    ::TerminateProcess(pi_.hProcess, 1);
    ::WaitForSingleObject(pi_.hProcess, INFINITE);
    ::CloseHandle(pi_.hThread);
    ::CloseHandle(pi_.hProcess);
    started_ = false;
  }

 private:
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
};

TEST(Win32ReplaceRunningProgram, TheRunningFileIsSetAsideAndRemovedAtTheNextStart) {
  TempTree t;
  const fs::path exe = t.root() / "app.exe";
  RunningCopy app(exe);
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(app.running());

  EXPECT_EQ(replace_existing_file(exe, "new program"), std::nullopt);
  EXPECT_EQ(testing::read_file(exe), "new program");
  const fs::path aside = t.root() / "app.exe.old";
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_TRUE(app.running()) << "the running program goes on from the file set aside";

  // A second update before the restart: the file at the name is not the one running.
  EXPECT_EQ(replace_existing_file(exe, "newer program"), std::nullopt);
  EXPECT_EQ(testing::read_file(exe), "newer program");

  app.stop();
  // With the program stopped, the set-aside file can go, and the newest content stays at the name.
  remove_stale_staged_files(exe);
  EXPECT_FALSE(fs::exists(aside));
  EXPECT_EQ(testing::read_file(exe), "newer program");
  for (const auto& e : fs::directory_iterator(t.root()))
    EXPECT_EQ(e.path().filename(), fs::path("app.exe")) << "no temporary file stays behind";
}

TEST(Win32ReplaceRunningProgram, OnlyAnExistingPlainFileIsReplaced) {
  TempTree t;
  // A missing file and a folder are both refused, and the folder is left as it was.
  EXPECT_NE(replace_existing_file(t.root() / "missing.exe", "x"), std::nullopt);
  fs::create_directory(t.root() / "folder.exe");
  EXPECT_NE(replace_existing_file(t.root() / "folder.exe", "x"), std::nullopt);
  EXPECT_TRUE(fs::is_directory(t.root() / "folder.exe"));
}

}  // namespace
}  // namespace tarnel::platform
