#pragma once
// A drive letter of Wine's mapped to a test folder, of the drive type the
// test asks for: Wine's own mount manager defines it, as its drive settings
// do, and the letter goes again at the end. Stands in for a USB stick.
#include <windows.h>

#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace tarnel::testing {

class RemovableDrive {
 public:
  explicit RemovableDrive(UINT type = DRIVE_REMOVABLE) : RemovableDrive(type, {}) {}
  // A drive over a folder of the caller's instead of a new one.
  RemovableDrive(UINT type, const std::filesystem::path& over) : root_(over.empty() ? folder_.root() : over) {
    // Tests run side by side in several processes: one takes a letter at a time.
    ::WaitForSingleObject(choosing_, INFINITE);
    letter_ = free_letter();
    if (!letter_) return;
    auto unix_path = unix_name(root_);
    if (unix_path && define(*letter_, type, *unix_path)) defined_ = true;
  }
  ~RemovableDrive() {
    if (defined_) define(*letter_, DRIVE_NO_ROOT_DIR, "");
    ::ReleaseMutex(choosing_);
    ::CloseHandle(choosing_);
  }
  RemovableDrive(const RemovableDrive&) = delete;
  RemovableDrive& operator=(const RemovableDrive&) = delete;

  bool ready() const { return defined_; }
  // "T:\\"
  std::string mount() const { return std::string(1, *letter_) + ":\\"; }
  std::string key() const { return std::string(1, *letter_) + ":"; }
  char letter() const { return *letter_; }
  const std::filesystem::path& folder() const { return root_; }

 private:
  // Wine's record of a drive for its mount manager (IOCTL_MOUNTMGR_DEFINE_UNIX_DRIVE):
  // a drive type and the Unix folder after the record; no folder removes the drive.
  struct UnixDrive {
    ULONG size;
    ULONG type;
    ULONG fs_type;
    DWORD serial;
    ULONGLONG unix_dev;
    WCHAR letter;
    USHORT mount_point_offset;
    USHORT device_offset;
    USHORT label_offset;
  };
  static constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6d, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

  static std::optional<char> free_letter() {
    DWORD used = ::GetLogicalDrives();
    for (char c = 'T'; c <= 'Y'; ++c)
      if (!(used & (1u << (c - 'A')))) return c;
    return std::nullopt;
  }

  // Wine's own call for the Unix name of a Windows path.
  static std::optional<std::string> unix_name(const std::filesystem::path& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    auto call = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!call) return std::nullopt;
    char* name = call(path.c_str());
    if (!name) return std::nullopt;
    std::string out = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return out;
  }

  static bool define(char letter, UINT type, const std::string& unix_path) {
    HANDLE manager = ::CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE) return false;
    std::vector<char> record(sizeof(UnixDrive) + (unix_path.empty() ? 0 : unix_path.size() + 1));
    auto* d = reinterpret_cast<UnixDrive*>(record.data());
    d->size = static_cast<ULONG>(record.size());
    d->type = type;
    d->letter = static_cast<WCHAR>(letter - 'A' + 'a');
    if (!unix_path.empty()) {
      d->mount_point_offset = sizeof(UnixDrive);
      std::memcpy(record.data() + sizeof(UnixDrive), unix_path.c_str(), unix_path.size() + 1);
    }
    DWORD got = 0;
    BOOL ok = ::DeviceIoControl(manager, kDefineUnixDrive, record.data(), static_cast<DWORD>(record.size()), nullptr,
                                0, &got, nullptr);
    ::CloseHandle(manager);
    return ok != 0;
  }

  HANDLE choosing_ = ::CreateMutexW(nullptr, FALSE, L"Local\\TarnelTestDriveLetters");
  TempTree folder_;
  std::filesystem::path root_;
  std::optional<char> letter_;
  bool defined_ = false;
};

}  // namespace tarnel::testing
