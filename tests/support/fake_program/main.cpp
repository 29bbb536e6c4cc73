// The stand-in for an external program (powershell, netsh, winget, ...):
// FakePrograms copies it under the program's name into a folder first on
// PATH. It records its arguments in .calls.<name>/<n> (NUL after each), then
// answers by the first rule of .rules.<name>/<n>/ whose word occurs in its
// last argument: prints "out" and exits with "code". No rule: exit 1.
// A rule may also write "err" to its error output, first print "flood"
// bytes of "xyxy...", wait "hang" seconds before exiting, or leave behind a
// process that holds the output open for "leave" seconds after it exits.
// On Windows a rule with "job" prints the limits of the job it runs in, and
// one with "commit" whether it may commit that many MiB.
// Named adb with FAKE_ADB_DIR set, it answers as adb (fake_adb.h).
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fake_adb.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
std::string utf8(const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
  return out;
}

// The arguments as the program's own command line gives them, so the
// caller's quoting is checked end to end.
std::vector<std::string> arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 1; i < count; ++i) out.push_back(utf8(wide[i]));
  LocalFree(wide);
  return out;
}

fs::path self() {
  std::wstring buf(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  buf.resize(n);
  return fs::path(buf);
}

// A copy of this program that only waits, holding the inherited output.
void leave_behind(const fs::path& exe, int seconds) {
  std::wstring env = L"TARNEL_FAKE_WAIT=" + std::to_wstring(seconds);
  _wputenv(env.c_str());
  std::wstring line = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

// The limits the caller set on the job this process runs in.
std::string job_limits() {
  BOOL in_job = FALSE;
  if (!IsProcessInJob(GetCurrentProcess(), nullptr, &in_job) || !in_job) return "no job\n";
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
  if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &info, sizeof info, nullptr))
    return "job unreadable\n";
  DWORD flags = info.BasicLimitInformation.LimitFlags;
  std::string out = flags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE ? "ended on close" : "kept on close";
  out += flags & JOB_OBJECT_LIMIT_JOB_MEMORY ? ", memory " + std::to_string(info.JobMemoryLimit) : ", any memory";
  return out + "\n";
}

bool commit(std::size_t bytes) {
  void* p = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!p) return false;
  VirtualFree(p, 0, MEM_RELEASE);
  return true;
}

int create_new(const fs::path& p) {
  return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
#else
std::vector<std::string> arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

fs::path self() { return fs::read_symlink("/proc/self/exe"); }

void leave_behind(const fs::path&, int seconds) {
  if (::fork() == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ::_exit(0);
  }
}

std::string job_limits() { return "no job\n"; }
bool commit(std::size_t) { return false; }

int create_new(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); }
#endif

// Claims the next free number by creating it exclusively, so calls running
// at once never share a record.
void record(const fs::path& log, const std::vector<std::string>& args) {
  std::string raw;
  for (const auto& a : args) raw += a + '\0';
  for (int n = 0; n < 100000; ++n) {
    int fd = create_new(log / std::to_string(n));
    if (fd < 0) continue;
    if (::write(fd, raw.data(), static_cast<unsigned>(raw.size())) < 0) std::perror("fake program");
    ::close(fd);
    return;
  }
}

std::vector<fs::path> rules_in_order(const fs::path& dir) {
  std::vector<fs::path> out;
  for (int n = 0; fs::exists(dir / std::to_string(n)); ++n) out.push_back(dir / std::to_string(n));
  return out;
}

void write_all(std::FILE* to, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// "xyxy...": two letters, so a reader that drops a text of one character
// over and over still sees a value.
void flood(std::size_t bytes) {
  std::string block(65536, 'x');
  for (std::size_t i = 1; i < block.size(); i += 2) block[i] = 'y';
  for (std::size_t sent = 0; sent < bytes; sent += block.size())
    write_all(stdout, block.substr(0, std::min(block.size(), bytes - sent)));
}

int number(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec) ? std::atoi(read_all(file).c_str()) : 0;
}

int answer(const fs::path& exe, const fs::path& rule) {
  if (int bytes = number(rule / "flood")) flood(static_cast<std::size_t>(bytes));
  write_all(stdout, read_all(rule / "out"));
  write_all(stderr, read_all(rule / "err"));
  if (fs::exists(rule / "job")) write_all(stdout, job_limits());
  if (int mib = number(rule / "commit"))
    write_all(stdout, commit(static_cast<std::size_t>(mib) << 20) ? "committed\n" : "refused\n");
  if (int seconds = number(rule / "leave")) leave_behind(exe, seconds);
  if (int seconds = number(rule / "hang")) std::this_thread::sleep_for(std::chrono::seconds(seconds));
  return number(rule / "code");
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* wait = std::getenv("TARNEL_FAKE_WAIT")) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(wait)));
    return 0;
  }
  fs::path exe = self();
  fs::path here = exe.parent_path();
  std::string name = exe.filename().string();
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  auto args = arguments(argc, argv);
  const char* adb_dir = std::getenv("FAKE_ADB_DIR");
  if (name == "adb" && adb_dir && *adb_dir) return tarnel::fake::answer_as_adb(adb_dir, args);
  std::error_code ec;
  if (fs::is_directory(here / (".calls." + name), ec)) record(here / (".calls." + name), args);
  std::string last = args.empty() ? "" : args.back();
  for (const auto& rule : rules_in_order(here / (".rules." + name))) {
    if (last.find(read_all(rule / "word")) == std::string::npos) continue;
    return answer(exe, rule);
  }
  return 1;
}
