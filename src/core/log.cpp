/*
 * Writes each log line to standard error and, once a log file is set, to that file behind a UTC
 * time stamp. One process-wide state holds the file under a mutex. log_to_file swaps the file and
 * log_line writes to it under that same lock, so a line never reaches a file that is being
 * replaced. log_failure and log_start only build their text and pass it to log_line.
 */
#include "core/log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "json/text.h"
#include "platform/log_file.h"

namespace tarnel::core {
namespace {

struct LogState {
  std::mutex mutex;
  std::unique_ptr<platform::LogFile> file;
};

// Never freed: threads may still log while the program ends.
LogState& state() {
  static auto* s = new LogState;
  return *s;
}

// "2024-05-01T09:30:00Z ".
std::string utc_now() {
  using namespace std::chrono;
  // Cut to whole seconds so the stamp has no fraction; the day floor then splits the date from the
  // time of day.
  auto now = floor<seconds>(system_clock::now());
  auto day = floor<days>(now);
  year_month_day date{day};
  hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace

void log_line(std::string_view line) {
  std::string text = text::valid_utf8(line);
  // Invalid UTF-8 is replaced first, and an empty line still becomes a lone line feed.
  if (text.empty() || text.back() != '\n') text += '\n';
  // One write per line keeps lines of different threads apart.
  std::fwrite(text.data(), 1, text.size(), stderr);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // The stamp goes to the file only; standard error gets the bare line.
  if (s.file) s.file->write(utc_now() + text);
}

void log_failure(std::string_view where, std::string_view what) {
  log_line("tarnel: " + text::echo_prefix(where) + ": " + std::string(what) + "\n");
}

void log_start(std::string_view version, std::string_view page_origin, std::string_view platform) {
  log_line("tarnel: start: version " + std::string(version) + ", page " + std::string(page_origin) + ", platform " +
           std::string(platform));
}

void log_to_file(const std::filesystem::path& path) {
  // The file is opened before the lock is taken, so opening it never holds up other threads that
  // log. An empty path stores null, which ends file logging.
  auto file = path.empty() ? nullptr : std::make_unique<platform::LogFile>(path, kLogFileCap);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.file = std::move(file);
}

}  // namespace tarnel::core
