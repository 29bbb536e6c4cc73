#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/append_file.h"
#include "platform/staged_name.h"
#include "platform/system_error.h"
#include "platform/windows/handle.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
using windows::Handle;
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A staged file while held: others may read or run it, never write, rename or delete it.
constexpr DWORD kShareReadOnly = FILE_SHARE_READ;
constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
constexpr DWORD kChunk = 1u << 20;

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than what it names.
Handle open_file(const fs::path& path, DWORD access, DWORD disposition, DWORD flags = 0, DWORD share = kShareAll) {
  return Handle(::CreateFileW(path.c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | flags, nullptr));
}

bool write_fully(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    DWORD part = data.size() > kChunk ? kChunk : static_cast<DWORD>(data.size());
    DWORD written = 0;
    if (!::WriteFile(h, data.data(), part, &written, nullptr)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data.remove_prefix(written);
  }
  return true;
}

bool is_plain_file(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return false;
  return !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
         ::GetFileType(h) == FILE_TYPE_DISK;
}

std::optional<std::pair<DWORD, std::uint64_t>> identity(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
  return std::pair{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Renames the file open as `h` (opened with DELETE access) to `to`: the very
// file held, whatever its old name now holds.
bool move_held(HANDLE h, const fs::path& to, bool replace) {
  const std::wstring& name = to.native();
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::copy(name.begin(), name.end(), info->FileName);
  info->FileName[name.size()] = L'\0';
  return ::SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

// Where a running program is set aside while its new file takes its name.
fs::path set_aside_name(const fs::path& path) { return fs::path(path.native() + L".old"); }

std::string failed(const char* step) {
  return std::string(step) + ": " + system_error_text(static_cast<int>(::GetLastError()));
}

// Why the file at `path` cannot be replaced, if it cannot.
std::optional<std::string> replaceable(const fs::path& path) {
  Handle old = open_file(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
  if (!old) return failed("reading the file to replace");
  if (!is_plain_file(old.get())) return "the file to replace is not a regular file";
  return std::nullopt;
}

// A running program's file cannot be replaced, but it can be renamed: it is
// set aside first, and removed at the next start (remove_stale_staged_files).
// While one set aside earlier still runs, the file at the name is not
// running and is replaced in place.
bool move_over_program(HANDLE staged, const fs::path& path) {
  const fs::path aside = set_aside_name(path);
  ::DeleteFileW(aside.c_str());
  if (::GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES) return move_held(staged, path, true);
  if (!::MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
  if (move_held(staged, path, false)) return true;
  DWORD code = ::GetLastError();
  ::MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
  ::SetLastError(code);
  return false;
}

std::optional<std::string> write_and_rename(const fs::path& path, std::string_view content, bool program) {
  std::string why;
  auto staged = StagedFile::create(path, &why);
  if (!staged) return why;
  if (!staged->append(content)) return failed("writing the new file");
  return put_in_place(*staged, std::nullopt, program);
}

bool running(DWORD pid) {
  if (pid == ::GetCurrentProcessId()) return false;
  Handle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
  // A process we may not open still runs.
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace

ReadStatus read_whole_file(const fs::path& path, std::string& out) {
  Handle h = open_file(path, GENERIC_READ, OPEN_EXISTING);
  if (!h) {
    DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadStatus::missing : ReadStatus::failed;
  }
  if (!is_plain_file(h.get())) return ReadStatus::failed;
  out.clear();
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h.get(), buf, sizeof buf, &n, nullptr)) return ReadStatus::failed;
    if (n == 0) break;
    out.append(buf, n);
  }
  return ReadStatus::ok;
}

bool replace_file(const fs::path& path, std::string_view content) { return !write_and_rename(path, content, false); }

std::optional<std::string> replace_existing_file(const fs::path& path, std::string_view content) {
  if (auto refused = replaceable(path)) return refused;
  return write_and_rename(path, content, true);
}

// Windows files take their folder's permissions: there is no mode to give.
// `program` is set for the replacement of an existing program's file.
std::optional<std::string> put_in_place(StagedFile& staged, std::optional<std::uint32_t>, bool program) {
  if (auto failure = staged.hold_for_move()) {
    staged.discard();
    return failure;
  }
  Handle h(reinterpret_cast<HANDLE>(std::exchange(staged.handle_, -1)));
  bool moved = program ? move_over_program(h.get(), staged.path_) : move_held(h.get(), staged.path_, true);
  if (!moved) {
    auto failure = failed("putting the new file in place");
    staged.handle_ = reinterpret_cast<std::intptr_t>(h.release());
    staged.discard();
    return failure;
  }
  staged.temp_.clear();
  if (!h.reset()) return failed("closing the new file");
  return std::nullopt;
}

std::optional<StagedFile> StagedFile::create(const fs::path& path, std::string* why) {
  fs::path temp = staged_name(path);
  Handle h = open_file(temp, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW, 0, kShareReadOnly);
  if (!h) {
    if (why) *why = failed("creating the new file");
    return std::nullopt;
  }
  return StagedFile(reinterpret_cast<std::intptr_t>(h.release()), std::move(temp), path);
}

namespace {

// The file at `temp` opened anew with `access` in place of `held`, sharing
// only reading. Between the two the file is open to others: one that opened
// it for writing makes the reopening fail, another file put at the name is
// told by its identity, and a rewrite is what the caller's checks, made
// through the new handle, find.
std::variant<Handle, std::string> reopen(Handle held, const fs::path& temp, DWORD access) {
  auto was = identity(held.get());
  if (!was) return failed("reading the new file");
  held.reset();
  Handle now = open_file(temp, access, OPEN_EXISTING, 0, kShareReadOnly);
  if (!now) return failed("holding the new file");
  if (!is_plain_file(now.get()) || identity(now.get()) != was) return std::string("another file took the new file's name");
  return now;
}

}  // namespace

std::optional<std::string> StagedFile::seal() {
  if (handle_ == -1) return "the new file is not open";
  if (stage_ != Stage::writing) return std::nullopt;
  Handle writer(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
  if (!::FlushFileBuffers(writer.get())) return failed("flushing the new file");
  // Reading alone: others may read and run it too, never write or delete it.
  auto reader = reopen(std::move(writer), temp_, GENERIC_READ | SYNCHRONIZE);
  if (auto* why = std::get_if<std::string>(&reader)) return *why;
  handle_ = reinterpret_cast<std::intptr_t>(std::get<Handle>(reader).release());
  stage_ = Stage::sealed;
  return std::nullopt;
}

std::optional<std::string> StagedFile::hold_for_move() {
  if (handle_ == -1) return "the new file is not open";
  if (stage_ == Stage::moving) return std::nullopt;
  // The writing handle can move the file itself, and no one could open it since.
  if (stage_ == Stage::writing) {
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(handle_))) return failed("flushing the new file");
    stage_ = Stage::moving;
    return std::nullopt;
  }
  auto mover = reopen(Handle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1))), temp_,
                      GENERIC_READ | DELETE | SYNCHRONIZE);
  if (auto* why = std::get_if<std::string>(&mover)) return *why;
  handle_ = reinterpret_cast<std::intptr_t>(std::get<Handle>(mover).release());
  stage_ = Stage::moving;
  return std::nullopt;
}

void StagedFile::discard() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
  if (!temp_.empty()) ::DeleteFileW(temp_.c_str());
  temp_.clear();
}

bool StagedFile::append(std::string_view data) {
  return handle_ != -1 && write_fully(reinterpret_cast<HANDLE>(handle_), data);
}

bool StagedFile::read_back(const std::function<bool(std::string_view)>& piece) {
  if (handle_ == -1) return false;
  std::vector<char> block(kChunk);
  std::uint64_t at = 0;
  for (;;) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD n = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), block.data(), kChunk, &n, &where))
      return ::GetLastError() == ERROR_HANDLE_EOF;
    if (n == 0) return true;
    if (!piece(std::string_view(block.data(), n))) return false;
    at += n;
  }
}

std::optional<std::string> StagedFile::replace_existing() {
  if (auto refused = replaceable(path_)) {
    discard();
    return refused;
  }
  return put_in_place(*this, std::nullopt, true);
}

void remove_stale_staged_files(const fs::path& path) {
  ::DeleteFileW(set_aside_name(path).c_str());
  for (const auto& [entry, pid] : staged_files(path)) {
    if (running(static_cast<DWORD>(pid)) && !staged_long_ago(entry)) continue;
    Handle h = open_file(entry, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    bool plain = h && is_plain_file(h.get());
    h.reset();
    if (plain) ::DeleteFileW(entry.c_str());
  }
}

CreateStatus create_new_file(const fs::path& path, std::string_view content) {
  // CREATE_NEW fails on any name that exists, a link included.
  Handle h = open_file(path, GENERIC_WRITE, CREATE_NEW);
  if (!h) {
    DWORD code = ::GetLastError();
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? CreateStatus::exists : CreateStatus::failed;
  }
  bool written = write_fully(h.get(), content);
  written = h.reset() && written;
  if (written) return CreateStatus::created;
  ::DeleteFileW(path.c_str());
  return CreateStatus::failed;
}

bool make_folder(const fs::path& path) {
  // CreateDirectoryW fails on any name that exists, a link included.
  return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool write_probe(const fs::path& path) {
  Handle h = open_file(path, GENERIC_WRITE | DELETE, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE);
  if (!h) return false;
  return h.reset();
}

std::optional<AppendFile> AppendFile::open(const fs::path& path) {
  Handle h = open_file(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, OPEN_ALWAYS);
  if (!h || !is_plain_file(h.get())) return std::nullopt;
  return AppendFile(reinterpret_cast<std::intptr_t>(h.release()));
}

void AppendFile::close() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

std::optional<std::uint64_t> AppendFile::size() const {
  LARGE_INTEGER size{};
  if (handle_ == -1 || !::GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool AppendFile::append(std::string_view data) {
  return handle_ != -1 && write_fully(reinterpret_cast<HANDLE>(handle_), data);
}

bool rename_over(const fs::path& from, const fs::path& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace tarnel::platform
