/*
 * Lists Windows volumes: local drives with their labels, file systems and a removable flag, the
 * drive letters of USB-attached disks found by a PowerShell query, and the volume holding the
 * running program. Key and path comparisons are left to the rules in volume_text.
 */
#include "platform/volumes.h"

#include <windows.h>

#include <vector>

#include "platform/powershell_call.h"
#include "platform/process.h"
#include "platform/windows/drives.h"
#include "platform/windows_rules/volume_text.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

// The one query here that no Part gives a limit: it still may not hang a listing.
constexpr auto kUsbQueryLimit = std::chrono::minutes(5);

}  // namespace

std::string volume_key(const std::string& mount) { return windows_volume_key(mount); }

bool same_mount(const std::string& a, const std::string& b) { return same_windows_path(a, b); }

std::vector<MountedVolume> mounted_volumes(const SysRoots&) {
  std::vector<MountedVolume> out;
  for (auto& d : windows::local_drives())
    out.push_back({windows::narrow(d.root), std::move(d.label), std::move(d.file_system), d.type == DRIVE_REMOVABLE});
  return out;
}

// A failed query that printed nothing gives no letters; one that printed is read.
std::vector<std::string> usb_bus_mounts(const SysRoots&) {
  auto out = run_child("powershell", powershell_short(kUsbLettersScript), {.deadline = kUsbQueryLimit});
  // A timeout gives no letters, whatever was printed.
  if (!out || out->timed_out || (out->exit_code != 0 && out->out.empty())) return {};
  return usb_letter_set(out->out);
}

std::optional<std::string> program_volume(const SysRoots&) {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return std::nullopt;
    // A result equal to the buffer size means the path was cut. The buffer doubles from MAX_PATH,
    // up to 33280 characters, and beyond that the call gives up.
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    if (exe.size() >= 32768) return std::nullopt;
    exe.resize(exe.size() * 2);
  }
  std::wstring volume(exe.size() + 1, L'\0');
  if (!::GetVolumePathNameW(exe.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) return std::nullopt;
  // The unused trailing zeros are cut at the first terminator.
  volume.resize(wcslen(volume.c_str()));
  return windows::narrow(volume);
}

}  // namespace tarnel::platform
