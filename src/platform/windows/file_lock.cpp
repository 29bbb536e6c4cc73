#include "platform/file_lock.h"

#include <windows.h>

#include <thread>
#include <utility>

namespace tarnel::platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRetry = std::chrono::milliseconds(20);

HANDLE open_lock_file(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool same_file(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return ::GetFileInformationByHandle(a, &x) && ::GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// The holder removes the file before it lets go, so a lock won on a file no
// longer at the name is no lock: the name is opened afresh.
bool still_at_name(HANDLE held, const std::filesystem::path& path) {
  HANDLE named = open_lock_file(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
  if (named == INVALID_HANDLE_VALUE) return false;
  bool same = same_file(held, named);
  ::CloseHandle(named);
  return same;
}

// A file its holder has just removed refuses to open until its last handle
// closes: that is a lock about to be free, not a failure.
bool removal_pending(DWORD code) { return code == ERROR_ACCESS_DENIED || code == ERROR_DELETE_PENDING; }

}  // namespace

// A byte-range lock belongs to the handle, so two threads of one process
// exclude each other as two processes do.
std::optional<FileLock> FileLock::take(const std::filesystem::path& lock_file, std::chrono::milliseconds wait) {
  const auto until = Clock::now() + wait;
  for (;;) {
    HANDLE h = open_lock_file(lock_file, GENERIC_READ | GENERIC_WRITE | DELETE, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) {
      if (!removal_pending(::GetLastError())) return std::nullopt;
    } else {
      OVERLAPPED at{};
      if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        if (still_at_name(h, lock_file)) return FileLock(reinterpret_cast<std::intptr_t>(h), lock_file);
      } else if (::GetLastError() != ERROR_LOCK_VIOLATION) {
        ::CloseHandle(h);
        return std::nullopt;
      }
      ::CloseHandle(h);
    }
    if (Clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(kRetry);
  }
}

// Removed through the handle held, so it is this lock's file that goes.
void FileLock::release() {
  if (handle_ == -1) return;
  HANDLE h = reinterpret_cast<HANDLE>(std::exchange(handle_, -1));
  FILE_DISPOSITION_INFO gone{TRUE};
  ::SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
  ::CloseHandle(h);
}

}  // namespace tarnel::platform
