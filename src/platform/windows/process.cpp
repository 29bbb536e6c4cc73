#include "platform/process.h"

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/child_registry.h"
#include "platform/output_cap.h"
#include "platform/windows_rules/command_line.h"
#include "platform/windows/environment.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;
using windows::Handle;

// How long the readers may take to see the end of their pipes once every
// process that could hold them has been ended.
constexpr auto kReaderGrace = std::chrono::seconds(5);

bool is_file(const std::wstring& path) {
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool has_exe_suffix(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (auto& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".exe";
}

// "C:\..." or "\\server\...": never a folder relative to the working one.
bool is_absolute_entry(const std::string& dir) {
  bool drive = dir.size() >= 3 && ((dir[0] | 0x20) >= 'a' && (dir[0] | 0x20) <= 'z') && dir[1] == ':' &&
               (dir[2] == '\\' || dir[2] == '/');
  return drive || dir.rfind("\\\\", 0) == 0;
}

std::vector<std::string> path_entries() {
  std::vector<std::string> out;
  auto path = windows::environment_value("PATH");
  if (!path) return out;
  std::size_t start = 0;
  while (start <= path->size()) {
    auto end = path->find(';', start);
    if (end == std::string::npos) end = path->size();
    std::string dir = path->substr(start, end - start);
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
    if (is_absolute_entry(dir)) out.push_back(dir);
    start = end + 1;
  }
  return out;
}

// The state two reader threads share with the call; it outlives the call
// when a reader is let go.
struct Readers {
  std::mutex mutex;
  std::condition_variable done_cv;
  int running = 0;
  ChildOutput output;
  std::size_t cap = kMaxChildOutput;

  void keep(const char* bytes, std::size_t n) {
    std::lock_guard lock(mutex);
    keep_output(output, {bytes, n}, cap);
  }
  void finished() {
    std::lock_guard lock(mutex);
    --running;
    done_cv.notify_all();
  }
  bool wait_until(Clock::time_point t) {
    std::unique_lock lock(mutex);
    return done_cv.wait_until(lock, t, [&] { return running == 0; });
  }
};

void start_reader(const std::shared_ptr<Readers>& readers, Handle pipe, bool keep_bytes) {
  {
    std::lock_guard lock(readers->mutex);
    ++readers->running;
  }
  std::thread([readers, pipe = std::move(pipe), keep_bytes]() mutable {
    char chunk[65536];
    DWORD n = 0;
    while (::ReadFile(pipe.get(), chunk, sizeof chunk, &n, nullptr) && n > 0)
      if (keep_bytes) readers->keep(chunk, n);
    pipe.reset();
    readers->finished();
  }).detach();
}

struct PipeEnds {
  Handle read, write;
};

// The reading end stays ours; only the writing end may be inherited.
std::optional<PipeEnds> make_pipe() {
  HANDLE r = nullptr, w = nullptr;
  if (!::CreatePipe(&r, &w, nullptr, 0)) return std::nullopt;
  PipeEnds ends{Handle(r), Handle(w)};
  if (!::SetHandleInformation(w, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) return std::nullopt;
  return ends;
}

Handle open_null_input() {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return Handle(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0,
                              nullptr));
}

// A job that ends every process in it when the last handle to it closes
// (ours, never inherited: so also when the program is killed), so nothing the
// child started outlives the call; with the memory all of it may commit.
Handle make_job(std::size_t max_memory) {
  Handle job(::CreateJobObjectW(nullptr, nullptr));
  if (!job) return job;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (max_memory) {
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_JOB_MEMORY;
    limits.JobMemoryLimit = max_memory;
  }
  // A limit asked for and not set is no child at all.
  if (!::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) && max_memory)
    job.reset();
  return job;
}

// The jobs of the children still running.
ChildRegistry<HANDLE>& children() {
  static auto* c = new ChildRegistry<HANDLE>;
  return *c;
}

// A job counted among the children for as long as the call holds it.
class ChildJob {
 public:
  explicit ChildJob(std::size_t max_memory) : job_(make_job(max_memory)) {
    if (job_ && !children().start([this] { return std::optional<HANDLE>(job_.get()); })) job_.reset();
  }
  ~ChildJob() {
    if (!job_) return;
    children().forget(job_.get());
    ::TerminateJobObject(job_.get(), 1);
  }
  ChildJob(const ChildJob&) = delete;
  ChildJob& operator=(const ChildJob&) = delete;
  explicit operator bool() const { return static_cast<bool>(job_); }
  HANDLE get() const { return job_.get(); }

 private:
  Handle job_;
};

struct Started {
  Handle process;
  Handle thread;
};

// Inherits exactly the handles given (none when the list is empty).
std::optional<Started> create(const std::string& path, const std::vector<std::string>& args,
                              std::vector<HANDLE> inherited, HANDLE in, HANDLE out, HANDLE err, DWORD flags) {
  std::wstring application = windows::wide(path);
  std::wstring line = windows::wide(windows_command_line(path, args));
  STARTUPINFOEXW info{};
  info.StartupInfo.cb = sizeof info;
  std::unique_ptr<char[]> attribute_memory;
  if (!inherited.empty()) {
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = in;
    info.StartupInfo.hStdOutput = out;
    info.StartupInfo.hStdError = err;
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    attribute_memory = std::make_unique<char[]>(size);
    info.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attribute_memory.get());
    if (!::InitializeProcThreadAttributeList(info.lpAttributeList, 1, 0, &size)) return std::nullopt;
    if (!::UpdateProcThreadAttribute(info.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                     inherited.size() * sizeof(HANDLE), nullptr, nullptr)) {
      ::DeleteProcThreadAttributeList(info.lpAttributeList);
      return std::nullopt;
    }
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  PROCESS_INFORMATION pi{};
  BOOL ok = ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, inherited.empty() ? FALSE : TRUE,
                             flags, nullptr, nullptr, &info.StartupInfo, &pi);
  if (info.lpAttributeList) ::DeleteProcThreadAttributeList(info.lpAttributeList);
  if (!ok) return std::nullopt;
  return Started{Handle(pi.hProcess), Handle(pi.hThread)};
}

DWORD wait_ms_until(Clock::time_point t) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  return ms <= 0 ? 0 : ms > 0x7fffffff ? 0x7fffffff : static_cast<DWORD>(ms);
}

// What the readers hold so far; they may still be running.
ChildOutput collected(Readers& readers) {
  std::lock_guard lock(readers.mutex);
  return readers.output;
}

}  // namespace

bool other_system_program(std::string_view) { return false; }

std::optional<std::string> find_program(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find_first_of("\\/:") != std::string::npos)
    return is_file(windows::wide(name)) ? std::optional(name) : std::nullopt;
  const std::string file = has_exe_suffix(name) ? name : name + ".exe";
  for (const auto& dir : path_entries()) {
    std::string candidate = dir;
    if (candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
    candidate += file;
    if (is_file(windows::wide(candidate))) return candidate;
  }
  return std::nullopt;
}

std::optional<ChildOutput> run_child(const std::string& program, const std::vector<std::string>& args,
                                     const RunLimits& limits) {
  auto path = find_program(program);
  if (!path) return std::nullopt;
  auto out = make_pipe();
  auto err = make_pipe();
  Handle in = open_null_input();
  ChildJob job(limits.max_memory);
  if (!out || !err || !in || !job) return std::nullopt;
  auto child = create(*path, args, {in.get(), out->write.get(), err->write.get()}, in.get(), out->write.get(),
                      err->write.get(), CREATE_NO_WINDOW | CREATE_SUSPENDED);
  if (!child) return std::nullopt;
  // In the job before it runs, so all it starts is in the job too.
  if (!::AssignProcessToJobObject(job.get(), child->process.get())) {
    ::TerminateProcess(child->process.get(), 1);
    return std::nullopt;
  }
  out->write.reset();
  err->write.reset();
  in.reset();

  auto readers = std::make_shared<Readers>();
  readers->cap = limits.max_output;
  try {
    start_reader(readers, std::move(out->read), true);
    start_reader(readers, std::move(err->read), false);
  } catch (...) {
    ::TerminateJobObject(job.get(), 1);
    return std::nullopt;
  }
  ::ResumeThread(child->thread.get());

  const auto deadline = Clock::now() + limits.deadline;
  DWORD waited = ::WaitForSingleObject(child->process.get(), wait_ms_until(deadline));
  while (waited == WAIT_TIMEOUT && Clock::now() < deadline)
    waited = ::WaitForSingleObject(child->process.get(), wait_ms_until(deadline));
  if (waited != WAIT_OBJECT_0) {
    ::TerminateJobObject(job.get(), 1);
    ::WaitForSingleObject(child->process.get(), INFINITE);
    readers->wait_until(Clock::now() + kReaderGrace);
    if (waited == WAIT_FAILED) return std::nullopt;
    ChildOutput timed_out;
    timed_out.timed_out = true;
    return timed_out;
  }
  DWORD code = 1;
  ::GetExitCodeProcess(child->process.get(), &code);
  // A grandchild may still hold the pipe: it gets a while, then the job ends.
  if (!readers->wait_until(Clock::now() + limits.drain_after_exit)) {
    ::TerminateJobObject(job.get(), 1);
    readers->wait_until(Clock::now() + kReaderGrace);
  }
  ChildOutput result = collected(*readers);
  result.exit_code = static_cast<int>(code);
  return result;
}

void end_children(AfterEnd after) {
  children().end_all(after, [](HANDLE job) { ::TerminateJobObject(job, 1); });
}

std::optional<std::string> running_program() {
  std::wstring exe(MAX_PATH, L'\0');
  while (exe.size() <= 32768) {
    DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return std::nullopt;
    if (n < exe.size()) {
      exe.resize(n);
      return windows::narrow(exe);
    }
    exe.resize(exe.size() * 2);
  }
  return std::nullopt;
}

// The parent holds the only handle to this process's job: when the parent
// ends, the job ends this process, and with it our handles to the jobs of
// our own children, which end them.
void end_children_with_parent() {}

// Outside any job of ours and inheriting nothing: the desktop's, not ours.
DetachedStart start_detached(const std::string& program, const std::vector<std::string>& args,
                             std::chrono::milliseconds wait) {
  auto path = find_program(program);
  if (!path) return {};
  auto started = create(*path, args, {}, nullptr, nullptr, nullptr, 0);
  if (!started) return {};
  DetachedStart out{true, std::nullopt};
  DWORD ms = wait.count() <= 0 ? 0 : wait.count() > 0x7fffffff ? 0x7fffffff : static_cast<DWORD>(wait.count());
  if (::WaitForSingleObject(started->process.get(), ms) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (::GetExitCodeProcess(started->process.get(), &code)) out.exit_code = static_cast<int>(code);
  }
  return out;
}

}  // namespace tarnel::platform
