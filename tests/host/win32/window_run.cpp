#include "window_run.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/windows/wide.h"

namespace tarnel::testing {
namespace {

struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

DWORD active_processes(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr)) return 0;
  return info.ActiveProcesses;
}

}  // namespace

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long find_line(const std::vector<std::string>& log, const std::string& head, std::string* line) {
  for (std::size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind(head, 0) == 0) {
      if (line) *line = log[i];
      return long(i);
    }
  return -1;
}

// Windows without a display: Wine's null graphics driver, for the whole test
// prefix. Wine starts its desktop's process for the first window of a
// session, as a child of that program: made here by a window of this test's
// own, so that it is no child of the program under test.
StandInWindow::StandInWindow(std::filesystem::path program)
    : program_(program.empty() ? std::filesystem::path(platform::windows::wide(TARNEL_STANDIN_DIR "\\tarnel.exe"))
                               : std::move(program)) {
  static const bool desktop_ready = [] {
    const wchar_t null_driver[] = L"null";
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Graphics", REG_SZ, null_driver,
                    sizeof null_driver);
    HWND w = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (w) DestroyWindow(w);
    return w != nullptr;
  }();
  (void)desktop_ready;
}

WindowRun StandInWindow::run(const std::string& scenario, std::chrono::seconds limit) {
  WindowRun out;
  out.folder = folder_.root();
  auto scenario_file = folder_ / "scenario.txt";
  auto log_file = folder_ / "standin.log";
  auto errors_file = folder_ / "errors.txt";
  std::ofstream(scenario_file, std::ios::binary) << scenario;
  std::filesystem::remove(log_file);
  SetEnvironmentVariableW(L"TARNEL_STANDIN_SCENARIO", scenario_file.c_str());
  SetEnvironmentVariableW(L"TARNEL_STANDIN_LOG", log_file.c_str());
  // The start-up update check reaches no server, unless the caller set one:
  // an unreadable key ends it first.
  if (!GetEnvironmentVariableW(L"TARNEL_TEST_UPDATE_ENDPOINT", nullptr, 0)) {
    SetEnvironmentVariableW(L"TARNEL_TEST_UPDATE_ENDPOINT", L"http://127.0.0.1:9/latest.json");
    SetEnvironmentVariableW(L"TARNEL_TEST_UPDATE_PUBKEY", L"none");
  }
  SetEnvironmentVariableW(L"LOCALAPPDATA", (folder_ / "appdata").c_str());


  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle errors{CreateFileW(errors_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
  Handle job{CreateJobObjectW(nullptr, nullptr)};
  std::wstring exe = program_.wstring();
  // Under automation, as the tests of the Linux window run it: the test's update server is used.
  std::wstring command_line = L"\"" + exe + L"\" --automation";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = errors.h;
  startup.hStdOutput = errors.h;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started)) {
    out.errors = "tarnel.exe could not be started: error " + std::to_string(GetLastError());
    return out;
  }
  Handle process{started.hProcess};
  Handle thread{started.hThread};
  AssignProcessToJobObject(job.h, process.h);
  ResumeThread(thread.h);

  auto deadline = std::chrono::steady_clock::now() + limit;
  bool first_ended = WaitForSingleObject(process.h, DWORD(limit.count() * 1000)) == WAIT_OBJECT_0;
  while (first_ended && active_processes(job.h) > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  out.ended = first_ended && active_processes(job.h) == 0;
  if (!out.ended) TerminateJobObject(job.h, 1);
  GetExitCodeProcess(process.h, &out.exit_code);

  std::istringstream lines(file_bytes(log_file));
  for (std::string line; std::getline(lines, line);) out.log.push_back(line);
  out.errors = file_bytes(errors_file);
  return out;
}

}  // namespace tarnel::testing
