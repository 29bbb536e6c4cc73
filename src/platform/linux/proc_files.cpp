/*
 * Reads small kernel-written files, mostly under /proc and /sys, into strings, and splits their
 * lines into fields and numbers. Every read goes through append_reads and the io_calls table:
 * either read on a fresh descriptor that is closed afterwards, or pread from offset zero on a held
 * one. Record reads stop at the first short read, and whole reads go on until a read returns zero.
 */
#include "platform/linux/proc_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

#include "platform/linux/io_calls.h"

namespace tarnel::platform::linux_files {

// Appends what `next(buffer, size, offset)` hands out until it ends, or, when
// `short_ends`, until a read short of what was asked: a file the kernel
// writes as one record answers whole in one read. Files of many records
// (mountinfo, net/dev) hand out a page at a time and are read to the end.
template <typename Next>
static bool append_reads(std::string& out, bool short_ends, Next next) {
  // Cleared first and again on error, so a failed read leaves out empty.
  out.clear();
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = next(buf, sizeof buf, at);
    if (n < 0) {
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
    if (n == 0 || (short_ends && static_cast<std::size_t>(n) < sizeof buf)) return true;
    // The offset matters only to pread; read ignores it and moves on by itself.
    at += n;
  }
}

static bool read_fd(int fd, std::string& out, bool short_ends) {
  if (fd < 0) return false;
  bool read = append_reads(out, short_ends, [fd](char* buf, std::size_t size, off_t) {
    return linux_io::io_calls().read(fd, buf, size);
  });
  ::close(fd);
  return read;
}

bool read_into(const char* path, std::string& out) { return read_fd(::open(path, O_RDONLY | O_CLOEXEC), out, false); }

bool read_record_into(const char* path, std::string& out) {
  return read_fd(::open(path, O_RDONLY | O_CLOEXEC), out, true);
}

bool read_record_into_at(int dir_fd, const char* relative, std::string& out) {
  return read_fd(::openat(dir_fd, relative, O_RDONLY | O_CLOEXEC), out, true);
}

// Leaves fd open for the caller; pread does not move the file position, so the next reread also
// starts at 0.
bool read_record_again(int fd, std::string& out) {
  return append_reads(out, true, [fd](char* buf, std::size_t size, off_t at) {
    return linux_io::io_calls().pread(fd, buf, size, at);
  });
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
  std::string out;
  if (!read_into(path.c_str(), out)) return std::nullopt;
  return out;
}

static std::string_view trim_ascii(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::optional<std::string> read_line(const std::filesystem::path& path) {
  auto text = read_text(path);
  if (!text) return std::nullopt;
  std::string_view v = *text;
  // Only the first line counts; a file with no line feed gives all of its text.
  v = v.substr(0, v.find('\n'));
  return std::string(trim_ascii(v));
}

std::optional<std::int64_t> read_int(const std::filesystem::path& path) {
  auto line = read_line(path);
  if (!line || line->empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(line->data(), line->data() + line->size(), v);
  // Rejects text after the number, so "12 kB" is not read as 12.
  if (ec != std::errc() || p != line->data() + line->size()) return std::nullopt;
  return v;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Runs of blanks and tabs separate fields and no empty field is kept, so "a  b" gives two
    // fields.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<std::uint64_t> to_u64(std::string_view digits) {
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
  return v;
}

}  // namespace tarnel::platform::linux_files
