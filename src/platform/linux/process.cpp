#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/child_registry.h"
#include "platform/output_cap.h"

extern char** environ;

// gcc marks a build with AddressSanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TARNEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNEL_ADDRESS_SANITIZER 1
#endif
#endif

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void assign(int fd) {
    reset();
    fd_ = fd;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

struct Pipe {
  Fd read, write;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read.assign(fds[0]);
    write.assign(fds[1]);
    return true;
  }
};

std::optional<pid_t> spawn(const std::string& path, const std::vector<std::string>& args, int out_fd,
                           int err_fd, bool own_group) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (own_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, flags);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return std::nullopt;
  return pid;
}

// The environment a child with a memory limit gets. A build with
// AddressSanitizer reserves far more address space than any limit, so there
// the sanitizer's own allocator holds the child to it instead.
std::vector<char*> child_environment(std::size_t max_memory, std::string& storage) {
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
#if defined(TARNEL_ADDRESS_SANITIZER)
  if (max_memory) {
    std::string mb = std::to_string(max_memory >> 20);
    const char* old = std::getenv("ASAN_OPTIONS");
    storage = "ASAN_OPTIONS=" + std::string(old ? old : "") + ":allocator_may_return_null=1:max_allocation_size_mb=" +
              mb + ":hard_rss_limit_mb=" + mb;
    std::erase_if(env, [](const char* e) { return std::string_view(e).starts_with("ASAN_OPTIONS="); });
    env.push_back(storage.data());
  }
#else
  (void)max_memory;
  (void)storage;
#endif
  env.push_back(nullptr);
  return env;
}

constexpr bool kAddressLimitWorks =
#if defined(TARNEL_ADDRESS_SANITIZER)
    false;
#else
    true;
#endif

// What the child needs, all of it made before it starts.
struct ChildSetup {
  const char* path;
  char* const* argv;
  char* const* envp;
  int null_fd, out_fd, err_fd;
  std::size_t max_memory;
  pid_t parent;
  int report_fd;
};

// The child runs on a stack of its own in our memory, where the sanitizer's
// bookkeeping of our stacks does not reach: it is left out of it.
#if defined(TARNEL_ADDRESS_SANITIZER)
#define TARNEL_CHILD_CODE __attribute__((no_sanitize_address))
#else
#define TARNEL_CHILD_CODE
#endif

// Puts `fd` at `target` in the child; a descriptor already there keeps
// across exec.
TARNEL_CHILD_CODE bool place_fd(int fd, int target) {
  if (fd == target) return ::fcntl(fd, F_SETFD, 0) == 0;
  return ::dup2(fd, target) == target;
}

// In the child only calls that are safe between fork and exec in a threaded
// program, and nothing written to our memory but its own stack: until its
// exec it shares that memory. The child dies with the thread that started it
// (which waits for it in run_child), also when the program is killed; and it
// leads its own process group, so ending that ends what it started.
TARNEL_CHILD_CODE int become_child(void* data) {
  const ChildSetup& c = *static_cast<const ChildSetup*>(data);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != c.parent) ::_exit(127);
  ::setpgid(0, 0);
  if (c.max_memory && kAddressLimitWorks) {
    struct rlimit limit {c.max_memory, c.max_memory};
    ::setrlimit(RLIMIT_AS, &limit);
  }
  if (!place_fd(c.null_fd, 0) || !place_fd(c.out_fd, 1) || !place_fd(c.err_fd, 2)) ::_exit(127);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(c.path, c.argv, c.envp);
  int error = errno;
  [[maybe_unused]] auto n = ::write(c.report_fd, &error, sizeof error);
  ::_exit(127);
}

// Starts the child as posix_spawn does: sharing our memory and holding this
// thread until it has exec'd or ended. A fork would copy the page tables of
// this whole process for each program it runs.
pid_t start_child(ChildSetup& setup) {
  constexpr std::size_t kStackBytes = 64 * 1024;
  void* stack = ::mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return -1;
  pid_t pid = ::clone(become_child, static_cast<char*>(stack) + kStackBytes, CLONE_VM | CLONE_VFORK | SIGCHLD, &setup);
  ::munmap(stack, kStackBytes);
  return pid;
}

// posix_spawn cannot ask for the parent-death signal, so the child is
// started here; everything it needs is made before it starts.
std::optional<pid_t> spawn_bound(const std::string& path, const std::vector<std::string>& args, int out_fd,
                                 int err_fd, std::size_t max_memory) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::string env_storage;
  auto envp = child_environment(max_memory, env_storage);
  Fd null_fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  Pipe report;
  if (null_fd.get() < 0 || !report.open()) return std::nullopt;

  ChildSetup setup{path.c_str(), argv.data(), envp.data(), null_fd.get(), out_fd, err_fd, max_memory, ::getpid(),
                   report.write.get()};
  sigset_t all, old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &old);
  pid_t pid = start_child(setup);
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (pid < 0) return std::nullopt;
  // Also here, so a kill of the group right after the start reaches it.
  ::setpgid(pid, pid);
  report.write.reset();
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report.read.get(), &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
  }
  return pid;
}

// The process groups of the children still running.
ChildRegistry<pid_t>& children() {
  static auto* c = new ChildRegistry<pid_t>;
  return *c;
}

// Kills the child's group and reaps it; forgotten first, so its number is
// never another's when the program ends.
void kill_and_reap(pid_t pid) {
  children().forget(pid);
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

int poll_ms_until(Clock::time_point t) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  if (ms < 0) return 0;
  return ms > 150 ? 150 : static_cast<int>(ms);
}

// Reads what is ready on the two pipes; closes a pipe at its end.
void drain(Fd& out, Fd& err, ChildOutput& result, std::size_t cap, int timeout_ms) {
  pollfd fds[2] = {{out.get(), POLLIN, 0}, {err.get(), POLLIN, 0}};
  if (::poll(fds, 2, timeout_ms) <= 0) return;
  char chunk[65536];
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
    if (n > 0 && i == 0) keep_output(result, {chunk, static_cast<std::size_t>(n)}, cap);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) (i == 0 ? out : err).reset();
  }
}

}  // namespace

bool other_system_program(std::string_view name) {
  constexpr std::string_view kWindowsOwn[] = {"powershell", "dsregcmd", "manage-bde", "netsh", "winget"};
  return std::find(std::begin(kWindowsOwn), std::end(kWindowsOwn), name) != std::end(kWindowsOwn);
}

std::optional<std::string> find_program(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos)
    return is_executable_file(name) ? std::optional(name) : std::nullopt;
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::stringstream entries(path);
  std::string dir;
  while (std::getline(entries, dir, ':')) {
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = dir + "/" + name;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<ChildOutput> run_child(const std::string& program, const std::vector<std::string>& args,
                                     const RunLimits& limits) {
  auto path = find_program(program);
  if (!path) return std::nullopt;
  Pipe out, err;
  if (!out.open() || !err.open()) return std::nullopt;
  auto pid = children().start(
      [&] { return spawn_bound(*path, args, out.write.get(), err.write.get(), limits.max_memory); });
  if (!pid) return std::nullopt;
  out.write.reset();
  err.write.reset();

  ChildOutput result;
  const auto deadline = Clock::now() + limits.deadline;
  std::optional<Clock::time_point> drain_until;
  bool exited = false;
  while (out.read.get() >= 0 || err.read.get() >= 0 || !exited) {
    auto now = Clock::now();
    if (!exited && now >= deadline) {
      kill_and_reap(*pid);
      result.timed_out = true;
      return result;
    }
    if (drain_until && now >= *drain_until) break;
    if (!exited) {
      int status = 0;
      pid_t r = ::waitpid(*pid, &status, WNOHANG);
      if (r == *pid) {
        children().forget(*pid);
        exited = true;
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        drain_until = Clock::now() + limits.drain_after_exit;
      } else if (r < 0) {
        children().forget(*pid);
        ::kill(-*pid, SIGKILL);
        return std::nullopt;
      }
    }
    if (out.read.get() >= 0 || err.read.get() >= 0) {
      drain(out.read, err.read, result, limits.max_output, poll_ms_until(drain_until.value_or(deadline)));
    } else if (!exited) {
      ::usleep(20000);
    }
  }
  // Grandchildren left in the group must not outlive the call.
  ::kill(-*pid, SIGKILL);
  return result;
}

void end_children(AfterEnd after) {
  children().end_all(after, [](pid_t group) { ::kill(-group, SIGKILL); });
}

// The running executable itself, whatever has since become of its file.
std::optional<std::string> running_program() { return std::string("/proc/self/exe"); }

namespace {

int parent_gone_fd = -1;

extern "C" void on_parent_death(int) {
  char byte = 1;
  [[maybe_unused]] auto n = ::write(parent_gone_fd, &byte, 1);
}

}  // namespace

void end_children_with_parent() {
  // Until here the parent's death kills this process outright, before it has
  // started anything; from here it is told, and ends its own children first.
  // A handler, not a blocked signal: a library's thread started before main
  // would otherwise take the signal and end the process at once.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  try {
    std::thread([fd = fds[0]] {
      char byte;
      while (::read(fd, &byte, 1) < 0 && errno == EINTR) {
      }
      end_children();
      ::_exit(1);
    }).detach();
  } catch (const std::system_error&) {
    return;
  }
  parent_gone_fd = fds[1];
  struct sigaction told {};
  told.sa_handler = on_parent_death;
  ::sigaction(SIGTERM, &told, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

DetachedStart start_detached(const std::string& program, const std::vector<std::string>& args,
                             std::chrono::milliseconds wait) {
  auto path = find_program(program);
  if (!path) return {};
  auto pid = spawn(*path, args, -1, -1, true);
  if (!pid) return {};
  const auto until = Clock::now() + wait;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(*pid, &status, WNOHANG);
    if (r == *pid) return {true, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
    if (r < 0 || Clock::now() >= until) break;
    ::usleep(10000);
  }
  // Reaped in the background so no zombie is left behind.
  pid_t child = *pid;
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return {true, std::nullopt};
}

}  // namespace tarnel::platform
