// The Windows form of the Linux reader test: a program killed while a
// phone reader waits on adb leaves neither the reader nor adb behind.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phones/android.h"
#include "phones/fake_adb.h"
#include "platform/windows_rules/command_line.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"
#include "support/scoped_env.h"
#include "support/until.h"

namespace tarnel::phones {
namespace {

using platform::windows::Handle;

struct Descendant {
  Handle process;
  std::wstring name;
};

// When `process` was created, or 0 when it cannot be read.
ULONGLONG created(HANDLE process) {
  FILETIME creation{}, exit{}, kernel{}, user{};
  if (!process || !::GetProcessTimes(process, &creation, &exit, &kernel, &user)) return 0;
  return (ULONGLONG{creation.dwHighDateTime} << 32) | creation.dwLowDateTime;
}

// Every process started, directly or not, by `root`, opened to be waited for.
// Wine hands a dead process's id to the next one soon, so a process whose
// parent id matches but which is older than that parent is another's orphan.
std::vector<Descendant> descendants(HANDLE root_process, DWORD root) {
  Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  std::vector<PROCESSENTRY32W> all;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry))
    all.push_back(entry);
  struct Found {
    DWORD id;
    ULONGLONG created;
  };
  std::vector<Found> ids = {{root, created(root_process)}};
  std::vector<Descendant> out;
  for (std::size_t i = 0; i < ids.size(); ++i)
    for (const auto& e : all) {
      if (e.th32ParentProcessID != ids[i].id || e.th32ProcessID == root) continue;
      Handle h(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID));
      ULONGLONG when = created(h.get());
      if (when < ids[i].created) continue;
      ids.push_back({e.th32ProcessID, when});
      out.push_back({std::move(h), e.szExeFile});
    }
  return out;
}

// Run by the test below in a process of its own, which it then kills. The
// limits lie far beyond that test's wait: only the kill can end the query.
TEST(PhoneReaders, DISABLED_ReadsAndroidUntilKilled) {
  read_android_devices({}, {.list_secs = 30, .shell_secs = 600, .device_secs = 600, .listing_secs = 600});
}

TEST(PhoneReaders, KilledProgramLeavesNeitherReaderNorAdbBehind) {
  testing::FakeAdb adb("phones/fixtures/adb-one", "getprop ro.product.model");
  testing::ScopedEnv home("ANDROID_HOME", adb.android_home().c_str());

  std::wstring self(32768, L'\0');
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  std::wstring line = platform::windows::wide(platform::windows_command_line(
      platform::windows::narrow(self),
      {"--gtest_also_run_disabled_tests", "--gtest_filter=PhoneReaders.DISABLED_ReadsAndroidUntilKilled"}));
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(::CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &si, &pi));
  Handle program(pi.hProcess), thread(pi.hThread);

  // The reader, and adb under it hanging on the model query.
  auto hung = [&] {
    try {
      for (const auto& call : adb.calls())
        if (!call.empty() && call.back() == "getprop ro.product.model") return true;
    } catch (const nlohmann::json::exception&) {  // a line still being written
    }
    return false;
  };
  bool started = testing::until(hung, std::chrono::seconds(60));
  auto children = descendants(program.get(), pi.dwProcessId);
  ::TerminateProcess(program.get(), 9);
  ::WaitForSingleObject(program.get(), INFINITE);
  ASSERT_TRUE(started) << "adb was asked for the model";
  ASSERT_GE(children.size(), 2u) << "the reader and adb";
  for (const auto& child : children)
    EXPECT_EQ(::WaitForSingleObject(child.process.get(), 20000), WAIT_OBJECT_0)
        << platform::windows::narrow(child.name) << " ended with the program";
}

}  // namespace
}  // namespace tarnel::phones
