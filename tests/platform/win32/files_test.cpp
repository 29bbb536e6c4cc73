/*
 * Exercises the Windows file helpers inside a temporary folder: exclusive creation, reading and
 * replacing whole files, cleaning up and sealing staged program copies, a lock shared across
 * threads, and a folder that removes a file only when its identity matches. The test names staged
 * files .<program>.<process id>.<number>.tmp. It expects a file to survive clean-up only when that
 * process runs and the file is recent.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/direct_io.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/sysinfo.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempTree;

TEST(Win32Files, ExclusiveCreationRefusesAnyNameThatExists) {
  TempTree t;
  // The non-ASCII letter and the space check the name through the UTF-8 path conversion.
  const fs::path file = t.root() / path_from_utf8("Bericht ä.csv");
  EXPECT_EQ(create_new_file(file, "first"), CreateStatus::created);
  EXPECT_EQ(create_new_file(file, "second"), CreateStatus::exists);
  EXPECT_EQ(testing::read_file(file), "first");
  fs::create_directory(t.root() / "folder");
  // A folder at that name counts as existing, while a missing parent folder gives failed rather
  // than exists.
  EXPECT_EQ(create_new_file(t.root() / "folder", "x"), CreateStatus::exists);
  EXPECT_EQ(create_new_file(t.root() / "missing" / "x.txt", "x"), CreateStatus::failed);
}

TEST(Win32Files, ReadingAndReplacingAWholeFile) {
  TempTree t;
  const fs::path file = t.root() / "stock.csv";
  std::string out;
  EXPECT_EQ(read_whole_file(file, out), ReadStatus::missing);
  EXPECT_TRUE(replace_file(file, "one"));
  EXPECT_TRUE(replace_file(file, "two"));
  EXPECT_EQ(read_whole_file(file, out), ReadStatus::ok);
  EXPECT_EQ(out, "two");
  EXPECT_EQ(read_whole_file(t.root(), out), ReadStatus::failed) << "a folder is no file";
  // Only stock.csv may remain, so replacing the file twice must leave no intermediate file behind.
  for (const auto& e : fs::directory_iterator(t.root()))
    EXPECT_EQ(e.path().filename(), fs::path("stock.csv")) << "no temporary file stays behind";
  // write_probe must succeed and leave nothing at the probe path.
  EXPECT_TRUE(write_probe(t.root() / ".probe"));
  EXPECT_FALSE(fs::exists(t.root() / ".probe"));
}

// Another process of this system that runs now.
DWORD some_other_process() {
  ProcessTable table;
  table.refresh();
  for (const auto& p : table.processes())
    if (p.pid != static_cast<int>(::GetCurrentProcessId())) return static_cast<DWORD>(p.pid);
  return 0;
}

TEST(Win32Files, StaleStagedFilesGoButThoseOfARunningProgramStay) {
  TempTree t;
  const fs::path program = t.root() / "app.exe";
  std::ofstream(program) << "program";
  // Process ids are multiples of four: an odd one runs nowhere.
  std::ofstream(t.root() / ".app.exe.1234567.0.tmp") << "stale";
  const DWORD other = some_other_process();
  ASSERT_NE(other, 0u);
  // Its id names a running process and the file is new, so it must be kept.
  const fs::path running = t.root() / (".app.exe." + std::to_string(other) + ".3.tmp");
  std::ofstream(running) << "being written";
  // Left by another computer long ago: its id names a process of this one by chance.
  const fs::path old = t.root() / (".app.exe." + std::to_string(other) + ".4.tmp");
  std::ofstream(old) << "left on a stick";
  // Backdated by 25 hours, so its age alone must get it removed even though its id is live.
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(25));
  // An .old copy beside the program is also expected to go.
  std::ofstream(t.root() / "app.exe.old") << "set aside";
  // A staged name of another program, which must stay.
  std::ofstream(t.root() / ".other.exe.1234567.0.tmp") << "not ours";
  remove_stale_staged_files(program);
  EXPECT_FALSE(fs::exists(t.root() / ".app.exe.1234567.0.tmp"));
  EXPECT_FALSE(fs::exists(t.root() / "app.exe.old"));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(t.root() / ".other.exe.1234567.0.tmp"));

  // After clean-up, a new staged copy is written, read back and put in place of the program;
  // nullopt from replace_existing means success.
  auto staged = StagedFile::create(program);
  ASSERT_TRUE(staged);
  ASSERT_TRUE(staged->append("new"));
  std::string seen;
  EXPECT_TRUE(staged->read_back([&](std::string_view piece) {
    // The pieces are joined so the whole staged content can be compared.
    seen += piece;
    return true;
  }));
  EXPECT_EQ(seen, "new");
  EXPECT_EQ(staged->replace_existing(), std::nullopt);
  EXPECT_EQ(testing::read_file(program), "new");
}

// A sealed staged file can be read and run by others, never written,
// renamed or deleted, until it is moved by its handle.
TEST(Win32Files, ASealedStagedFileIsHeldButCanBeRun) {
  TempTree t;
  const fs::path program = t.root() / "app.exe";
  std::ofstream(program) << "old";
  auto staged = StagedFile::create(program);
  ASSERT_TRUE(staged);
  ASSERT_TRUE(staged->append(testing::read_file(testing::fake_program())));
  // seal, like replace_existing, returns nullopt on success.
  ASSERT_EQ(staged->seal(), std::nullopt);
  const fs::path held = staged->staged_path();
  // Even with every share flag offered, opening for writing must fail with a sharing violation.
  HANDLE writer = ::CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
  std::ofstream(t.root() / "other") << "other";
  // Replacing, renaming and deleting the held file must each fail.
  EXPECT_FALSE(::MoveFileExW((t.root() / "other").c_str(), held.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(::MoveFileExW(held.c_str(), (t.root() / "moved").c_str(), 0));
  EXPECT_FALSE(::DeleteFileW(held.c_str()));

  // The path is quoted as the first argument. CreateProcessW may modify the command-line buffer,
  // so it gets data() of a non-const string.
  std::wstring line = L"\"" + held.native() + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION run{};
  ASSERT_TRUE(::CreateProcessW(held.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &start, &run))
      << ::GetLastError();
  // Waits up to 30 seconds for the fake program to finish.
  EXPECT_EQ(::WaitForSingleObject(run.hProcess, 30000), WAIT_OBJECT_0);
  ::CloseHandle(run.hThread);
  ::CloseHandle(run.hProcess);

  // The sealed copy still replaces the program and is no longer found under its staged name.
  EXPECT_EQ(staged->replace_existing(), std::nullopt);
  EXPECT_EQ(testing::read_file(program), testing::read_file(testing::fake_program()));
  EXPECT_FALSE(fs::exists(held));
}

TEST(Win32Files, ALockExcludesAnotherHolderUntilItIsReleased) {
  TempTree t;
  const fs::path lock_file = t.root() / ".lock";
  // take waits up to the given time for the lock.
  auto first = FileLock::take(lock_file, 1000ms);
  ASSERT_TRUE(first);
  EXPECT_FALSE(FileLock::take(lock_file, 100ms)) << "a second holder in the same process waits and gives up";
  std::optional<FileLock> second;
  // The waiter starts before the release and must get the lock once first is dropped, within its
  // 10 seconds.
  std::thread waiter([&] { second = FileLock::take(lock_file, 10s); });
  // The pause lets the waiter begin waiting before the lock is released.
  std::this_thread::sleep_for(100ms);
  // Resetting the optional destroys the lock, which releases it.
  first.reset();
  waiter.join();
  EXPECT_TRUE(second);
  second.reset();
  EXPECT_FALSE(fs::exists(lock_file)) << "the last holder removes the lock file";
}

TEST(Win32Files, AFileIsKnownByItsIdentityNotItsName) {
  TempTree t;
  auto folder = DirectFolder::make(t.root(), "Tarnel_check");
  ASSERT_TRUE(folder);
  auto file = folder->create_file("00000.dat");
  ASSERT_TRUE(file);
  // The identity is taken while the file is still open.
  auto made = file->identity();
  ASSERT_TRUE(made);
  file->close();
  EXPECT_TRUE(folder->free_bytes());
  // Another file put at the name is not the one made, and stays.
  fs::rename(folder->path() / "00000.dat", folder->path() / "moved.dat");
  std::ofstream(folder->path() / "00000.dat") << "someone else's";
  // Removal by the old name fails because the identities differ, and the other file survives.
  EXPECT_FALSE(folder->remove_file("00000.dat", *made));
  EXPECT_TRUE(fs::exists(folder->path() / "00000.dat"));
  // The same identity under the new name matches, so that file goes.
  EXPECT_TRUE(folder->remove_file("moved.dat", *made));
  EXPECT_FALSE(folder->remove()) << "a folder that holds anything stays";
  fs::remove(folder->path() / "00000.dat");
  EXPECT_TRUE(folder->remove());
  EXPECT_FALSE(fs::exists(t.root() / "Tarnel_check"));
  // A name that contains a backslash is refused.
  EXPECT_FALSE(DirectFolder::make(t.root(), "a\\b"));
}

}  // namespace
}  // namespace tarnel::platform
