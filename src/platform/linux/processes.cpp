#include <dirent.h>
#include <unistd.h>

#include "platform/linux/proc_files.h"
#include "platform/linux/proc_stat.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

namespace {

struct StatLine {
  std::string_view name;
  std::uint64_t ticks = 0;
  std::uint64_t rss_pages = 0;
};

// "pid (name) state ppid ...": the name may itself hold blanks and ")".
std::optional<StatLine> parse_stat(std::string_view text) {
  auto open = text.find('(');
  auto close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  StatLine s;
  s.name = text.substr(open + 1, close - open - 1);
  auto f = fields(text.substr(close + 1));
  // After the name: state is field 3 of the line, utime 14, stime 15, rss 24.
  if (f.size() < 22) return std::nullopt;
  s.ticks = to_u64(f[11]).value_or(0) + to_u64(f[12]).value_or(0);
  s.rss_pages = to_u64(f[21]).value_or(0);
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

}  // namespace

ProcessTable::ProcessTable(SysRoots roots) : roots_(std::move(roots)) {}

void ProcessTable::refresh() {
  auto cpu = read_cpu_stat(roots_);
  std::uint64_t total = cpu ? cpu->overall.total : 0;
  if (cpu && !cpu->per.empty()) processors_ = static_cast<unsigned>(cpu->per.size());
  // Processor time that passed on one processor since the previous refresh.
  float span = previous_total_ticks_ != 0 && total > previous_total_ticks_
                   ? static_cast<float>(total - previous_total_ticks_) / static_cast<float>(processors_)
                   : 0.0f;
  static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));

  std::unordered_map<int, std::uint64_t> ticks;
  ticks.reserve(previous_ticks_.size() + 16);
  processes_.clear();
  DIR* dir = ::opendir(roots_.proc.c_str());
  if (dir) {
    const int dir_fd = ::dirfd(dir);
    std::string path;
    std::string text;
    while (dirent* e = ::readdir(dir)) {
      auto pid = pid_of(e->d_name);
      if (!pid) continue;
      path.assign(e->d_name).append("/stat");
      if (!read_into_at(dir_fd, path.c_str(), text)) continue;
      auto s = parse_stat(text);
      if (!s) continue;
      ProcessInfo p;
      p.pid = *pid;
      p.name.assign(s->name);
      p.resident_bytes = s->rss_pages * page;
      auto before = previous_ticks_.find(*pid);
      if (before != previous_ticks_.end() && span > 0 && s->ticks >= before->second)
        p.cpu_pct = static_cast<float>(s->ticks - before->second) / span * 100.0f;
      ticks.emplace(*pid, s->ticks);
      processes_.push_back(std::move(p));
    }
    ::closedir(dir);
  }
  previous_ticks_ = std::move(ticks);
  previous_total_ticks_ = total;
}

}  // namespace tarnel::platform
