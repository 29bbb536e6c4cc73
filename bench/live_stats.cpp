// One live_stats sample against two /proc floors, and against one run of `ps`
// that reads the same facts.
//   open floor: the reads of a sample that opens every file it reads (/proc/stat, meminfo and
//     net/dev once, each /proc/<pid>/stat once, one read each, kernel threads too);
//   held floor: the same with each process's stat file kept open from one sample to the next
//     and read again from its start, as live_stats does; kernel threads are read once, as
//     live_stats never lists them.
//   bench_live_stats [rounds] [samples per round]
// Each round takes its samples of live_stats and the floors in turn, timed by
// the thread's processor time, then one run of ps by the wall clock; it
// prints the time per sample of each and the ratios, as min / median / max
// over the rounds.
#include <dirent.h>
#include <time.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench_support.h"
#include "core/runners.h"
#include "inspect/live_stats.h"
#include "json/reply_text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t read_once(int dir_fd, const char* name, char* buf, std::size_t size) {
  int fd = ::openat(dir_fd, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n = ::read(fd, buf, size);
  ::close(fd);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t proc_floor() {
  static char buf[65536];
  std::size_t bytes = 0;
  int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const char* f : {"stat", "meminfo", "net/dev"}) bytes += read_once(proc, f, buf, sizeof buf);
  DIR* dir = ::fdopendir(::dup(proc));
  std::string path;
  while (dirent* e = ::readdir(dir)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    path.assign(e->d_name).append("/stat");
    bytes += read_once(proc, path.c_str(), buf, sizeof buf);
  }
  ::closedir(dir);
  ::close(proc);
  return bytes;
}

// Kernel threads carry this flag, the ninth field of their stat line.
bool kernel_thread(const char* stat, std::size_t size) {
  const char* at = static_cast<const char*>(::memrchr(stat, ')', size));
  for (int field = 0; at && field < 7; ++field)
    at = static_cast<const char*>(std::memchr(at + 1, ' ', size - static_cast<std::size_t>(at + 1 - stat)));
  return at && (std::strtoull(at + 1, nullptr, 10) & 0x00200000) != 0;
}

// The held floor: each process's stat file stays open between samples.
class HeldFloor {
 public:
  ~HeldFloor() {
    for (auto [pid, fd] : held_) ::close(fd);
    ::close(proc_);
  }
  std::size_t sample() {
    static char buf[65536];
    std::size_t bytes = 0;
    for (const char* f : {"stat", "meminfo", "net/dev"}) bytes += read_once(proc_, f, buf, sizeof buf);
    // The copy shares the folder's position with proc_: back to the start.
    DIR* dir = ::fdopendir(::dup(proc_));
    ::rewinddir(dir);
    std::unordered_map<int, int> now;
    std::string path;
    while (dirent* e = ::readdir(dir)) {
      if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
      int pid = std::atoi(e->d_name);
      if (kernel_.count(pid)) continue;
      auto known = held_.find(pid);
      int fd = known != held_.end() ? known->second : -1;
      if (fd >= 0) held_.erase(known);
      ssize_t n = fd >= 0 ? ::pread(fd, buf, sizeof buf, 0) : -1;
      if (n < 0) {
        if (fd >= 0) ::close(fd);
        path.assign(e->d_name).append("/stat");
        fd = ::openat(proc_, path.c_str(), O_RDONLY | O_CLOEXEC);
        n = fd >= 0 ? ::pread(fd, buf, sizeof buf, 0) : -1;
      }
      if (n <= 0) {
        if (fd >= 0) ::close(fd);
        continue;
      }
      bytes += static_cast<std::size_t>(n);
      if (kernel_thread(buf, static_cast<std::size_t>(n))) {
        kernel_.insert(pid);
        ::close(fd);
      } else {
        now.emplace(pid, fd);
      }
    }
    ::closedir(dir);
    for (auto [pid, fd] : held_) ::close(fd);
    held_.swap(now);
    return bytes;
  }

 private:
  int proc_ = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::unordered_map<int, int> held_;
  std::unordered_set<int> kernel_;
};

// The calling thread's processor time, user and system: on a loaded machine it counts the
// work, where the wall clock also counts the waits for a processor.
double thread_micros() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double micros_of(const std::function<void()>& call, double (*clock)()) {
  double start = clock();
  call();
  return clock() - start;
}

double wall_micros() {
  return std::chrono::duration<double, std::micro>(Clock::now().time_since_epoch()).count();
}

std::string spread(const std::vector<double>& v) {
  char out[96];
  std::snprintf(out, sizeof out, "%.0f / %.0f / %.0f", *std::min_element(v.begin(), v.end()), tarnel::bench::median(v),
                *std::max_element(v.begin(), v.end()));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string load_before = tarnel::bench::load_average();
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 20;
  tarnel::inspect::LiveState live;
  const auto sample = [&] {
    auto reply = tarnel::json::reply_text(tarnel::inspect::live_stats(live));
    if (reply.empty()) std::abort();
  };
  const auto floor_read = [] {
    if (proc_floor() == 0) std::abort();
  };
  HeldFloor held;
  const auto held_read = [&] {
    if (held.sample() == 0) std::abort();
  };
  std::vector<double> ours, floor, held_floor, ps;
  for (int r = 0; r < rounds; ++r) {
    double a = 0, b = 0, c = 0;
    // Sample by sample in turn, so a busy spell of the machine falls on each.
    for (int i = 0; i < samples; ++i) {
      if (i % 2 == 0) {
        a += micros_of(sample, thread_micros);
        b += micros_of(floor_read, thread_micros);
        c += micros_of(held_read, thread_micros);
      } else {
        c += micros_of(held_read, thread_micros);
        b += micros_of(floor_read, thread_micros);
        a += micros_of(sample, thread_micros);
      }
    }
    ours.push_back(a / samples);
    floor.push_back(b / samples);
    held_floor.push_back(c / samples);
    ps.push_back(micros_of([] {
      auto out = tarnel::core::run_hidden("ps", {"-e", "-o", "pid,comm,pcpu,rss"});
      if (!out || out->empty()) std::abort();
    }, wall_micros));
  }
  std::printf("live_stats sample at %zu processes, %d rounds of %d samples; min / median / max\n",
              live.processes.processes().size(), rounds, samples);
  std::printf("  live_stats     %s us of processor time\n", spread(ours).c_str());
  using tarnel::bench::ratio_spread;
  std::printf("  open floor     %s us   ours / floor %s\n", spread(floor).c_str(), ratio_spread(ours, floor).c_str());
  std::printf("  held floor     %s us   ours / floor %s\n", spread(held_floor).c_str(),
              ratio_spread(ours, held_floor).c_str());
  std::printf("  ps (wall time) %s us   ours / ps    %s\n", spread(ps).c_str(), ratio_spread(ours, ps).c_str());
  std::printf("  load average (1, 5, 15 min) before %s, after %s\n", load_before.c_str(),
              tarnel::bench::load_average().c_str());
  return 0;
}
