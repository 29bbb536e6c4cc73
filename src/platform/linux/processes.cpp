#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/linux/held_stat_files.h"
#include "platform/linux/proc_files.h"
#include "platform/process_usage.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

namespace {

struct StatLine {
  std::string_view name;
  std::uint64_t flags = 0;
  std::uint64_t ticks = 0;
  std::uint64_t rss_pages = 0;
};

// The kernel's own threads; the Windows process list never shows their like.
constexpr std::uint64_t kKernelThreadFlag = 0x00200000;
// The kernel keeps 15 bytes of a program's name; longer ones are cut there.
constexpr std::size_t kKernelNameBytes = 15;

// A blank, tab or newline ends a field; no other control byte stands among the numbers.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// "pid (name) state ppid ...": the name may itself hold blanks and ")".
std::optional<StatLine> parse_stat(std::string_view text) {
  auto open = text.find('(');
  // The name's end is sought from the line's end, across most of it: memrchr, as every
  // process of every sample passes here.
  const void* last = ::memrchr(text.data(), ')', text.size());
  if (open == std::string_view::npos || !last) return std::nullopt;
  auto close = static_cast<std::size_t>(static_cast<const char*>(last) - text.data());
  if (close < open) return std::nullopt;
  StatLine s;
  s.name = text.substr(open + 1, close - open - 1);
  // After the name: state is field 3 of the line, flags 9, utime 14, stime 15, rss 24. Read in
  // place, for the same reason.
  const char* at = text.data() + close + 1;
  const char* end = text.data() + text.size();
  for (std::size_t index = 0; index < 22; ++index) {
    while (at < end && is_blank(*at)) ++at;
    if (at >= end) return std::nullopt;
    const char* start = at;
    while (at < end && !is_blank(*at)) ++at;
    std::string_view field(start, static_cast<std::size_t>(at - start));
    if (index == 6) s.flags = to_u64(field).value_or(0);
    else if (index == 11 || index == 12) s.ticks += to_u64(field).value_or(0);
    else if (index == 21) s.rss_pages = to_u64(field).value_or(0);
  }
  return s;
}

std::optional<int> pid_of(const char* name) {
  int pid = 0;
  for (const char* c = name; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    pid = pid * 10 + (*c - '0');
  }
  return pid > 0 ? std::optional<int>(pid) : std::nullopt;
}

// The program's whole name: the base name of the command line's first word,
// when it begins with the kernel's cut name (a rewritten title does not).
std::string full_name(int dir_fd, const char* pid, std::string_view cut, std::string& scratch) {
  std::string path = std::string(pid) + "/cmdline";
  if (!read_record_into_at(dir_fd, path.c_str(), scratch)) return std::string(cut);
  std::string_view first(scratch.data(), std::min(scratch.find('\0'), scratch.size()));
  if (auto slash = first.rfind('/'); slash != std::string_view::npos) first.remove_prefix(slash + 1);
  if (first.size() <= cut.size() || first.substr(0, cut.size()) != cut) return std::string(cut);
  return std::string(first);
}

}  // namespace

struct ProcessTable::Previous {
  struct KnownName {
    std::string cut;
    std::string full;
  };
  std::unordered_map<int, KnownName> names;
  std::string scratch;
  std::string text;
  HeldStatFiles stat_files;
  ProcessUsage usage;
  // The kernel's threads of the last refresh, by id and /proc entry, sorted by
  // id: their stat file is not read again while the entry is the same one. A
  // reused id is a new entry, with a new inode number.
  using Entry = std::pair<int, ino_t>;
  std::vector<Entry> kernel_threads;
  std::vector<Entry> kernel_threads_now;

  bool known_kernel_thread(int pid, ino_t inode) const;

  std::string name_of(int dir_fd, const char* pid_text, int pid, std::string_view cut);
};

ProcessTable::ProcessTable(SysRoots roots) : roots_(std::move(roots)), previous_(std::make_unique<Previous>()) {}
ProcessTable::ProcessTable(ProcessTable&&) noexcept = default;
ProcessTable& ProcessTable::operator=(ProcessTable&&) noexcept = default;
ProcessTable::~ProcessTable() = default;

void ProcessTable::refresh_over(std::uint64_t total, unsigned processors) {
  auto& previous = *previous_;
  static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  previous.usage.begin(total, processors);
  processes_.clear();
  DIR* dir = ::opendir(roots_.proc.c_str());
  if (!dir) return;
  const int dir_fd = ::dirfd(dir);
  std::string& text = previous.text;
  previous.kernel_threads_now.clear();
  while (dirent* e = ::readdir(dir)) {
    auto pid = pid_of(e->d_name);
    if (!pid) continue;
    if (previous.known_kernel_thread(*pid, e->d_ino)) {
      previous.kernel_threads_now.emplace_back(*pid, e->d_ino);
      continue;
    }
    if (!previous.stat_files.read(dir_fd, e->d_name, *pid, e->d_ino, text)) continue;
    auto s = parse_stat(text);
    if (!s) continue;
    if (s->flags & kKernelThreadFlag) {
      previous.stat_files.release_last();
      if (e->d_ino != 0) previous.kernel_threads_now.emplace_back(*pid, e->d_ino);
      continue;
    }
    ProcessInfo p;
    p.pid = *pid;
    p.name = previous.name_of(dir_fd, e->d_name, *pid, s->name);
    p.resident_bytes = s->rss_pages * page;
    p.cpu_pct = previous.usage.usage(*pid, s->ticks);
    processes_.push_back(std::move(p));
  }
  ::closedir(dir);
  previous.stat_files.end_refresh();
  std::sort(previous.kernel_threads_now.begin(), previous.kernel_threads_now.end());
  previous.kernel_threads.swap(previous.kernel_threads_now);
  std::erase_if(previous.names, [&](const auto& entry) { return !previous.usage.seen(entry.first); });
  previous.usage.complete();
}

bool ProcessTable::Previous::known_kernel_thread(int pid, ino_t inode) const {
  if (inode == 0) return false;
  auto at = std::lower_bound(kernel_threads.begin(), kernel_threads.end(), Entry{pid, 0});
  return at != kernel_threads.end() && at->first == pid && at->second == inode;
}

// A cut name costs one more read, once per process: its name is kept while
// the kernel's stays the same.
std::string ProcessTable::Previous::name_of(int dir_fd, const char* pid_text, int pid, std::string_view cut) {
  if (cut.size() < kKernelNameBytes) return std::string(cut);
  auto known = names.find(pid);
  if (known != names.end() && known->second.cut == cut) return known->second.full;
  std::string name = full_name(dir_fd, pid_text, cut, scratch);
  names[pid] = {std::string(cut), name};
  return name;
}

}  // namespace tarnel::platform
