/*
 * Gathers local volumes from two sources in order: the drive letters set in GetLogicalDrives's
 * mask, then each volume's mount paths that are folders rather than letter roots. Each is kept
 * only if it is fixed, removable or optical and its label and file system can be read.
 */
#include "platform/windows/drives.h"

#include "platform/windows/wide.h"

namespace tarnel::platform::windows {
namespace {

bool is_local(UINT type) {
  return type == DRIVE_FIXED || type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
}

bool is_drive_root(const std::wstring& path) { return path.size() == 3 && path[1] == L':'; }

// A drive whose medium is missing (an empty card reader) has no file system to read.
bool describe(Drive& d) {
  wchar_t label[MAX_PATH + 1] = {}, fs[MAX_PATH + 1] = {};
  if (!::GetVolumeInformationW(d.root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, fs, MAX_PATH + 1))
    return false;
  d.label = narrow(label);
  d.file_system = narrow(fs);
  return true;
}

void add_folder_mounts(std::vector<Drive>& out) {
  wchar_t volume[MAX_PATH + 1];
  HANDLE find = ::FindFirstVolumeW(volume, MAX_PATH + 1);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // A volume whose path list overflows this 1024-character buffer fails the call and is skipped.
    std::wstring names(1024, L'\0');
    DWORD length = 0;
    if (!::GetVolumePathNamesForVolumeNameW(volume, names.data(), static_cast<DWORD>(names.size()), &length))
      continue;
    for (const wchar_t* p = names.c_str(); *p; p += wcslen(p) + 1) {
      std::wstring path = p;
      // Letter roots came from the mask already.
      if (is_drive_root(path)) continue;
      Drive d{path, ::GetDriveTypeW(path.c_str()), {}, {}};
      if (is_local(d.type) && describe(d)) out.push_back(std::move(d));
    }
  } while (::FindNextVolumeW(find, volume, MAX_PATH + 1));
  ::FindVolumeClose(find);
}

}  // namespace

std::vector<Drive> local_drives() {
  std::vector<Drive> out;
  DWORD letters = ::GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 is A, so a mask of 0b10100 holds C and E.
    if (!(letters & (1u << i))) continue;
    Drive d{std::wstring{static_cast<wchar_t>(L'A' + i), L':', L'\\'}, DRIVE_UNKNOWN, {}, {}};
    d.type = ::GetDriveTypeW(d.root.c_str());
    if (is_local(d.type) && describe(d)) out.push_back(std::move(d));
  }
  add_folder_mounts(out);
  return out;
}

}  // namespace tarnel::platform::windows
