/*
 * File operations on Linux: whole-file reads, replacement through a staged temporary, exclusive
 * creation, append-only files and write probes. A replacement starts with StagedFile::create,
 * which makes a new file under staged_name(path) with O_EXCL. The content is then appended, and
 * put_in_place sets the mode, flushes, and checks that the temporary name still holds that very
 * file. Only then does it rename the file over the target and flush the folder. StagedFile owns
 * the descriptor and the temporary name; an empty temp_ means there is nothing left to delete.
 * remove_stale_staged_files deletes temporaries whose process is gone or that were staged long
 * ago.
 */
#include "platform/files.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/append_file.h"
#include "platform/linux/io_calls.h"
#include "platform/staged_name.h"
#include "platform/system_error.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
namespace {

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Short writes continue until all is written, and interrupted calls are retried. A zero-byte write
// sets EIO so that failed() has a reason to give.
bool write_fully(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = linux_io::io_calls().write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void sync_folder(const fs::path& folder) {
  // An empty folder means the current one, as the parent_path of a bare relative name is empty.
  int fd = open_retrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Flushing the folder is best effort: failures are not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Must be called right after the failing call, while errno still holds its reason.
std::string failed(const char* step) { return std::string(step) + ": " + system_error_text(errno); }

// The permissions of the regular file at `path`, or why it cannot be replaced.
std::optional<std::string> replaceable(const fs::path& path, mode_t& mode) {
  struct stat old {};
  // lstat refuses a link at the name as not a regular file.
  if (::lstat(path.c_str(), &old) != 0) return failed("reading the file to replace");
  if (!S_ISREG(old.st_mode)) return "the file to replace is not a regular file";
  // Keeps the permission bits, setuid, setgid and sticky included, and drops the file type.
  mode = old.st_mode & 07777;
  return std::nullopt;
}

// The new file beside `path`, filled, flushed and renamed over it; with a
// mode, the new file must take it. Nothing on success, else why not; the
// temporary file never stays behind.
std::optional<std::string> write_and_rename(const fs::path& path, std::string_view content,
                                            std::optional<mode_t> mode, bool mode_required) {
  std::string why;
  auto staged = StagedFile::create(path, &why);
  if (!staged) return why;
  // On return the staged object's destructor deletes the temporary.
  if (!staged->append(content)) return failed("writing the new file");
  return put_in_place(*staged, mode, mode_required);
}

// Signal 0 sends nothing and only checks whether the process exists; EPERM means it exists under
// another user. The program's own id counts as not running.
bool running(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

ReadStatus read_whole_file(const fs::path& path, std::string& out) {
  // Non-blocking, so a pipe at the name cannot stall the open.
  int fd = open_retrying(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  // A link at the name fails with ELOOP under O_NOFOLLOW, and so reads as failed, not missing.
  if (fd < 0) return errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
  struct stat st {};
  // Only regular files are read; a pipe or a device is refused here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::failed;
  }
  // out is cleared only once the file is open; after a read error it may hold part of the file.
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadStatus::failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadStatus::ok;
}

bool replace_file(const fs::path& path, std::string_view content) {
  struct stat old {};
  // With no regular file there, the new file keeps the 0600 it was created with.
  bool had_old = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // FAT refuses most modes: keeping the old one is a courtesy, not a condition.
  std::optional<mode_t> mode;
  if (had_old) mode = old.st_mode & 07777;
  // true when write_and_rename reports no failure.
  return !write_and_rename(path, content, mode, false);
}

std::optional<std::string> replace_existing_file(const fs::path& path, std::string_view content) {
  mode_t mode = 0;
  // Unlike replace_file, this never creates a file where none is.
  if (auto refused = replaceable(path, mode)) return refused;
  return write_and_rename(path, content, mode, true);
}

namespace {

// Why the name `at` does not hold the very file open as `fd` (a regular
// file of that one name), if it does not.
std::optional<std::string> not_the_file_at(int fd, const fs::path& at) {
  struct stat held {}, named {};
  if (::fstat(fd, &held) != 0) return failed("reading the new file");
  if (::lstat(at.c_str(), &named) != 0) return "the new file is no longer at its name";
  if (!S_ISREG(named.st_mode)) return "the new file's name now holds something else than a file";
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) return "another file took the new file's name";
  // A second link made to the temporary would keep the file reachable under another name after the
  // rename.
  if (held.st_nlink != 1) return "the new file was given another name";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> put_in_place(StagedFile& staged, std::optional<std::uint32_t> mode, bool mode_required) {
  const int fd = static_cast<int>(staged.handle_);
  std::optional<std::string> failure;
  // A failed fchmod counts only when the mode is required; otherwise the file keeps 0600.
  if (mode && ::fchmod(fd, static_cast<mode_t>(*mode)) != 0 && mode_required)
    failure = failed("setting the new file's permissions");
  if (!failure && ::fsync(fd) != 0) failure = failed("flushing the new file");
  // Checks the temporary name just before the rename, so the rename does not move something else
  // that took the name.
  if (!failure) failure = not_the_file_at(fd, staged.temp_);
  if (!failure && ::rename(staged.temp_.c_str(), staged.path_.c_str()) != 0)
    failure = failed("putting the new file in place");
  if (failure) {
    // Closes the file and deletes the temporary.
    staged.discard();
    return failure;
  }
  // After the rename the temporary name no longer holds this file. Clearing it keeps discard from
  // deleting whatever takes that name later.
  staged.temp_.clear();
  // Past undoing, but never reported as done.
  failure = not_the_file_at(fd, staged.path_);
  // The handle is cleared before closing, so a later discard does not close the descriptor again.
  staged.handle_ = -1;
  if (::close(fd) != 0 && !failure) failure = failed("closing the new file");
  // Flushing the folder makes the rename itself survive a crash.
  sync_folder(staged.path_.parent_path());
  return failure;
}

std::optional<StagedFile> StagedFile::create(const fs::path& path, std::string* why) {
  fs::path temp = staged_name(path);
  // O_EXCL makes creation fail when anything already has the temporary name.
  int fd = open_retrying(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (why) *why = failed("creating the new file");
    return std::nullopt;
  }
  return StagedFile(fd, std::move(temp), path);
}

std::optional<std::string> StagedFile::seal() {
  if (handle_ < 0) return "the new file is not open";
  if (::fsync(static_cast<int>(handle_)) != 0) return failed("flushing the new file");
  // Only writing moves on to sealed; a file already in a later stage keeps its stage when sealed
  // again.
  if (stage_ == Stage::writing) stage_ = Stage::sealed;
  return not_the_file_at(static_cast<int>(handle_), temp_);
}

// Linux has no holding of a file against others: its user alone may write
// it, and put_in_place checks that the name still holds it.
std::optional<std::string> StagedFile::hold_for_move() {
  if (auto failure = seal()) return failure;
  stage_ = Stage::moving;
  return std::nullopt;
}

void StagedFile::discard() {
  if (handle_ >= 0) ::close(static_cast<int>(std::exchange(handle_, -1)));
  // Deletes the temporary only while this object still owns it, that is, before put_in_place
  // clears temp_.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool StagedFile::append(std::string_view data) { return handle_ >= 0 && write_fully(static_cast<int>(handle_), data); }

bool StagedFile::read_back(const std::function<bool(std::string_view)>& piece) {
  if (handle_ < 0) return false;
  // Reads back from offset 0 in 1 MiB blocks with pread, independent of the write position.
  std::vector<char> block(1u << 20);
  off_t at = 0;
  for (;;) {
    ssize_t n = ::pread(static_cast<int>(handle_), block.data(), block.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    // A callback returning false stops the read-back with false.
    if (!piece(std::string_view(block.data(), static_cast<std::size_t>(n)))) return false;
    at += n;
  }
}

std::optional<std::string> StagedFile::replace_existing() {
  mode_t mode = 0;
  if (auto refused = replaceable(path_, mode)) {
    // Discarding on refusal keeps the temporary from staying behind.
    discard();
    return refused;
  }
  return put_in_place(*this, mode, true);
}

void remove_stale_staged_files(const fs::path& path) {
  for (const auto& [entry, pid] : staged_files(path)) {
    // A file is kept only while its process runs and it was not staged long ago. Of the rest, only
    // regular files are deleted.
    if (running(static_cast<pid_t>(pid)) && !staged_long_ago(entry)) continue;
    struct stat st {};
    if (::lstat(entry.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(entry.c_str());
  }
}

CreateStatus create_new_file(const fs::path& path, std::string_view content) {
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  // EEXIST reads as exists, whatever holds the name; every other failure is failed.
  if (fd < 0) return errno == EEXIST ? CreateStatus::exists : CreateStatus::failed;
  bool written = write_fully(fd, content);
  // A failed close counts as a failed write, and the partly written file is then removed.
  written = ::close(fd) == 0 && written;
  if (written) return CreateStatus::created;
  ::unlink(path.c_str());
  return CreateStatus::failed;
}

bool make_folder(const fs::path& path) {
  // mkdir never follows a link at the name: a link there is a taken name.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool write_probe(const fs::path& path) {
  // O_TRUNC empties any regular file already at the name before it is removed, since the probe
  // deletes whatever it opened.
  int fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  bool ok = ::close(fd) == 0;
  ::unlink(path.c_str());
  return ok;
}

std::optional<AppendFile> AppendFile::open(const fs::path& path) {
  // O_APPEND puts each write at the current end, even with other writers.
  int fd = open_retrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return std::nullopt;
  AppendFile file(fd);
  struct stat st {};
  // A pipe or device at the name is refused, because only regular files are kept.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return file;
}

void AppendFile::close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

std::optional<std::uint64_t> AppendFile::size() const {
  struct stat st {};
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0) return std::nullopt;
  // The size comes from fstat, so it includes what other writers have appended.
  return static_cast<std::uint64_t>(st.st_size);
}

bool AppendFile::append(std::string_view data) { return handle_ >= 0 && write_fully(static_cast<int>(handle_), data); }

// rename replaces an existing `to` in one step, and only within one file system.
bool rename_over(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace tarnel::platform
