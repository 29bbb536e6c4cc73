#include "platform/direct_io.h"

#include <windows.h>

#include <winternl.h>

#include <cstdint>
#include <utility>

#include "platform/windows/relative_open.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kWriteFlags = FILE_FLAG_WRITE_THROUGH | FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr DWORD kReadFlags = FILE_FLAG_NO_BUFFERING | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr ULONG kFileOptions = FILE_NON_DIRECTORY_FILE | FILE_NO_INTERMEDIATE_BUFFERING;
// Transfers go in pieces the system takes in one call.
constexpr std::size_t kMaxTransfer = std::size_t(1) << 30;

HANDLE win(NativeHandle h) { return reinterpret_cast<HANDLE>(h); }
NativeHandle native(HANDLE h) { return reinterpret_cast<NativeHandle>(h); }

// Windows refuses unbuffered transfers that are not sector-aligned; Wine
// does not, so the rule is kept here, where both see it.
bool aligned(const void* data, std::size_t size) {
  if (reinterpret_cast<std::uintptr_t>(data) % kDirectAlignment == 0 && size % kDirectAlignment == 0) return true;
  ::SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

std::optional<FileIdentity> identity_of(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool disk_full(DWORD code) { return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL; }

}  // namespace

// Large pages on Windows need the lock-pages privilege, which a shop's user does not have.
void prefer_contiguous(unsigned char*, std::size_t) {}

std::optional<DirectFile> DirectFile::create(const std::filesystem::path& path, CreateMode mode) {
  DWORD disposition = mode == CreateMode::exclusive ? CREATE_NEW : CREATE_ALWAYS;
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL | kWriteFlags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  return DirectFile(native(h), true);
}

std::optional<DirectFile> DirectFile::open_read(const std::filesystem::path& path) {
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | kReadFlags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  return DirectFile(native(h), true);
}

bool DirectFile::write_all(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    if (!aligned(data, size)) return false;
    DWORD part = static_cast<DWORD>(size > kMaxTransfer ? kMaxTransfer : size);
    DWORD written = 0;
    if (!::WriteFile(win(handle_), data, part, &written, nullptr)) {
      out_of_space_ = disk_full(::GetLastError());
      return false;
    }
    if (written == 0) {
      out_of_space_ = false;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

std::optional<FileIdentity> DirectFile::identity() const { return identity_of(win(handle_)); }

bool DirectFile::flush() { return ::FlushFileBuffers(win(handle_)) != 0; }

std::optional<std::size_t> DirectFile::read_some(unsigned char* data, std::size_t size) {
  if (!aligned(data, size)) return std::nullopt;
  DWORD part = static_cast<DWORD>(size > kMaxTransfer ? kMaxTransfer : size);
  DWORD got = 0;
  if (!::ReadFile(win(handle_), data, part, &got, nullptr)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return std::nullopt;
  }
  return got;
}

bool DirectFile::close() {
  if (handle_ == kNoHandle) return true;
  return ::CloseHandle(win(std::exchange(handle_, kNoHandle))) != 0;
}

// The folder is made and opened in one step inside its parent, and held
// without delete sharing: no one renames it or swaps another in under its
// name while the files in it are made by name inside this very folder.
std::optional<DirectFolder> DirectFolder::make(const std::filesystem::path& parent, const std::string& name,
                                               int* error) {
  auto fail = [&](DWORD code) -> std::optional<DirectFolder> {
    if (error) *error = static_cast<int>(code);
    ::SetLastError(code);
    return std::nullopt;
  };
  std::wstring wide_name = windows::wide(name);
  if (wide_name.empty() || wide_name.find_first_of(L"\\/:") != std::wstring::npos) return fail(ERROR_INVALID_NAME);
  HANDLE parent_handle = ::CreateFileW(parent.c_str(), FILE_TRAVERSE | FILE_ADD_SUBDIRECTORY, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (parent_handle == INVALID_HANDLE_VALUE) return fail(::GetLastError());
  auto made = windows::open_relative(parent_handle, wide_name,
                                     FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_TRAVERSE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_CREATE, FILE_DIRECTORY_FILE);
  ::CloseHandle(parent_handle);
  if (made.handle == INVALID_HANDLE_VALUE) return fail(made.error);
  return DirectFolder(kNoHandle, native(made.handle), name, parent / wide_name);
}

bool DirectFolder::name_taken(int error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

void DirectFolder::release() {
  if (folder_ != kNoHandle) ::CloseHandle(win(std::exchange(folder_, kNoHandle)));
}

std::optional<DirectFile> DirectFolder::create_file(const std::string& name, int* error) {
  auto opened = windows::open_relative(win(folder_), windows::wide(name), GENERIC_WRITE, kShareAll, FILE_CREATE,
                                       kFileOptions | FILE_WRITE_THROUGH);
  if (opened.handle == INVALID_HANDLE_VALUE) {
    if (error) *error = static_cast<int>(opened.error);
    ::SetLastError(opened.error);
    return std::nullopt;
  }
  return DirectFile(native(opened.handle), true);
}

std::optional<DirectFile> DirectFolder::open_read(const std::string& name) {
  auto opened = windows::open_relative(win(folder_), windows::wide(name), GENERIC_READ, kShareAll, FILE_OPEN,
                                       kFileOptions);
  if (opened.handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return DirectFile(native(opened.handle), true);
}

// Opened inside the held folder, never through a link and never as a
// folder, the file lies on the folder's own volume, so its number alone
// tells it. The volume's serial is not compared: Wine derives it from the
// drive letter it finds for the file, and that can change during a run.
bool DirectFolder::remove_file(const std::string& name, const FileIdentity& made) {
  auto opened = windows::open_relative(win(folder_), windows::wide(name), DELETE | FILE_READ_ATTRIBUTES, kShareAll,
                                       FILE_OPEN, FILE_NON_DIRECTORY_FILE);
  if (opened.handle == INVALID_HANDLE_VALUE) return false;
  auto now = identity_of(opened.handle);
  bool ours = now && now->index == made.index;
  FILE_DISPOSITION_INFO gone{TRUE};
  bool removed = ours && ::SetFileInformationByHandle(opened.handle, FileDispositionInfo, &gone, sizeof gone);
  return ::CloseHandle(opened.handle) && removed;
}

std::optional<std::uint64_t> DirectFolder::free_bytes() const {
  ULARGE_INTEGER available{};
  if (!::GetDiskFreeSpaceExW(path_.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

// Marked for deletion through the handle held, so it is this folder that goes.
bool DirectFolder::remove() {
  if (folder_ == kNoHandle) return false;
  FILE_DISPOSITION_INFO gone{TRUE};
  if (!::SetFileInformationByHandle(win(folder_), FileDispositionInfo, &gone, sizeof gone)) return false;
  release();
  return true;
}

}  // namespace tarnel::platform
