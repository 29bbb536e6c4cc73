#include "platform/files.h"

#include <windows.h>

#include <atomic>

#include "platform/system_error.h"
#include "platform/windows/handle.h"

namespace tarnel::platform {
namespace fs = std::filesystem;
using windows::Handle;
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
constexpr DWORD kChunk = 1u << 20;

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than what it names.
Handle open_file(const fs::path& path, DWORD access, DWORD disposition, DWORD flags = 0) {
  return Handle(::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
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

fs::path temporary_name(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  return path.parent_path() / (L"." + path.filename().wstring() + L"." + std::to_wstring(::GetCurrentProcessId()) +
                               L"." + std::to_wstring(counter.fetch_add(1)) + L".tmp");
}

// Where a running program is set aside while its new file takes its name.
fs::path set_aside_name(const fs::path& path) { return fs::path(path.native() + L".old"); }

std::string failed(const char* step) {
  return std::string(step) + ": " + system_error_text(static_cast<int>(::GetLastError()));
}

// The temporary file beside `path`, filled and flushed. Nothing on success.
std::optional<std::string> write_temporary(const fs::path& temp, std::string_view content) {
  Handle h = open_file(temp, GENERIC_WRITE, CREATE_NEW);
  if (!h) return failed("creating the new file");
  std::optional<std::string> failure;
  if (!write_fully(h.get(), content)) failure = failed("writing the new file");
  if (!failure && !::FlushFileBuffers(h.get())) failure = failed("flushing the new file");
  if (!h.reset() && !failure) failure = failed("closing the new file");
  if (failure) ::DeleteFileW(temp.c_str());
  return failure;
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

bool replace_file(const fs::path& path, std::string_view content) {
  fs::path temp = temporary_name(path);
  if (write_temporary(temp, content)) return false;
  if (::MoveFileExW(temp.c_str(), path.c_str(), kMoveFlags)) return true;
  ::DeleteFileW(temp.c_str());
  return false;
}

// A running program's file cannot be replaced, but it can be renamed: it is
// set aside first, and removed at the next start (remove_set_aside). While
// an earlier one set aside still runs, the file at the name is not running
// and is replaced in place.
std::optional<std::string> replace_existing_file(const fs::path& path, std::string_view content) {
  {
    Handle old = open_file(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (!old) return failed("reading the file to replace");
    if (!is_plain_file(old.get())) return "the file to replace is not a regular file";
  }
  fs::path temp = temporary_name(path);
  if (auto failure = write_temporary(temp, content)) return failure;
  const fs::path aside = set_aside_name(path);
  ::DeleteFileW(aside.c_str());
  if (::GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (::MoveFileExW(temp.c_str(), path.c_str(), kMoveFlags)) return std::nullopt;
    auto failure = failed("putting the new file in place");
    ::DeleteFileW(temp.c_str());
    return failure;
  }
  if (!::MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
    auto failure = failed("setting the running program aside");
    ::DeleteFileW(temp.c_str());
    return failure;
  }
  if (!::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    auto failure = failed("putting the new file in place");
    ::MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
    ::DeleteFileW(temp.c_str());
    return failure;
  }
  return std::nullopt;
}

void remove_set_aside(const fs::path& path) { ::DeleteFileW(set_aside_name(path).c_str()); }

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

bool write_probe(const fs::path& path) {
  Handle h = open_file(path, GENERIC_WRITE | DELETE, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE);
  if (!h) return false;
  return h.reset();
}

}  // namespace tarnel::platform
