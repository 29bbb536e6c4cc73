/*
 * Names staging files ".<name>.<pid>.<n>.tmp" beside a target. It also lists the matching files in
 * that folder, with the pid parsed from each name, and tells by modification time whether one is
 * over a day old. Names are built and compared in the path's native character type, so the same
 * code serves narrow and wide paths.
 */
#include "platform/staged_name.h"

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/process_id.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using Native = fs::path::string_type;
using Char = Native::value_type;
using View = std::basic_string_view<Char>;

// Ids longer than nine digits are rejected, which also keeps the decimal parse below far from
// overflowing 64 bits.
constexpr std::size_t kMaxIdDigits = 9;
constexpr auto kStagedFileLifetime = std::chrono::hours(24);

bool all_digits(View s) {
  if (s.empty()) return false;
  for (Char c : s)
    if (c < Char('0') || c > Char('9')) return false;
  return true;
}

// The process id in `entry`, a file name, when it is staged for `name`; 0 otherwise.
std::uint64_t staged_by(View entry, View name) {
  // For name "cfg" the prefix is ".cfg." and the suffix ".tmp". The entry ".cfg.123.4.tmp" leaves
  // middle "123.4" and pid 123. The <= check requires a non-empty middle.
  const Native prefix = Native(1, Char('.')) + Native(name) + Char('.');
  const Native suffix = fs::path(".tmp").native();
  if (entry.size() <= prefix.size() + suffix.size() || entry.substr(0, prefix.size()) != prefix ||
      entry.substr(entry.size() - suffix.size()) != suffix)
    return 0;
  View middle = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
  auto dot = middle.find(Char('.'));
  // The first dot splits the id from the counter, and both parts must be non-empty digits, so
  // "123.4.5" is rejected. An id of 0 reads as not staged.
  if (dot == View::npos || dot > kMaxIdDigits || !all_digits(middle.substr(0, dot)) ||
      !all_digits(middle.substr(dot + 1)))
    return 0;
  std::uint64_t pid = 0;
  for (Char c : middle.substr(0, dot)) pid = pid * 10 + static_cast<std::uint64_t>(c - Char('0'));
  return pid;
}

}  // namespace

fs::path staged_name(const fs::path& path) {
  // The atomic counter keeps names unique across this process's threads, and the pid separates
  // processes.
  static std::atomic<unsigned> counter{0};
  fs::path name(".");
  name += path.filename();
  name += "." + std::to_string(current_process_id()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
  return path.parent_path() / name;
}

std::vector<std::pair<fs::path, std::uint64_t>> staged_files(const fs::path& path) {
  std::vector<std::pair<fs::path, std::uint64_t>> out;
  const Native name = path.filename().native();
  std::error_code ec;
  // A path with no folder part is looked up in the current folder. An unreadable folder, or a
  // failed step, ends the listing with what was found so far.
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path entry = it->path();
    if (auto pid = staged_by(entry.filename().native(), name)) out.emplace_back(entry, pid);
  }
  return out;
}

bool staged_long_ago(const fs::path& entry) {
  std::error_code ec;
  auto written = fs::last_write_time(entry, ec);
  // A timestamp that cannot be read counts as not old.
  return !ec && fs::file_time_type::clock::now() - written > kStagedFileLifetime;
}

}  // namespace tarnel::platform
