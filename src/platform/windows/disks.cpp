/*
 * Lists the disks behind the local drives. Each drive that is not optical is named by its volume
 * path, sized through the caller's sizer, and asked for its bus and seek penalty. A volume reached
 * by a letter and a folder is listed once, under the first of its mounts that sizes. A drive the
 * sizer cannot size is left out.
 */
#include <windows.h>

#include <winioctl.h>

#include <set>

#include "platform/sysinfo.h"
#include "platform/windows/drives.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

using windows::Handle;

struct DeviceFacts {
  bool usb = false;
  DiskKind kind = DiskKind::unknown;
};

// Asked of the volume's device without any access right, which needs no
// administrator.
DeviceFacts device_facts(const std::wstring& root) {
  DeviceFacts facts;
  // Only drive-letter roots have a device name such as "\\\\.\\E:".
  if (root.size() < 2 || root[1] != L':') return facts;
  std::wstring device = L"\\\\.\\" + root.substr(0, 2);
  Handle h(::CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!h) return facts;
  DWORD got = 0;
  STORAGE_PROPERTY_QUERY query{StorageDeviceProperty, PropertyStandardQuery, {0}};
  STORAGE_DEVICE_DESCRIPTOR descriptor{};
  if (::DeviceIoControl(h.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &descriptor, sizeof descriptor,
                        &got, nullptr) &&
      got >= offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType) + sizeof descriptor.BusType)
    facts.usb = descriptor.BusType == BusTypeUsb;
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  DEVICE_SEEK_PENALTY_DESCRIPTOR seek{};
  if (::DeviceIoControl(h.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &seek, sizeof seek, &got,
                        nullptr) &&
      got >= sizeof seek)
    facts.kind = seek.IncursSeekPenalty ? DiskKind::hdd : DiskKind::ssd;
  return facts;
}

std::string volume_name(const std::wstring& root) {
  wchar_t name[MAX_PATH + 1] = {};
  // Without a volume name, the root itself stands as the device.
  if (!::GetVolumeNameForVolumeMountPointW(root.c_str(), name, MAX_PATH + 1)) return windows::narrow(root);
  return windows::narrow(name);
}

}  // namespace

std::optional<VolumeSize> volume_size(const std::string& mount) {
  ULARGE_INTEGER available{}, total{};
  if (!::GetDiskFreeSpaceExW(windows::wide(mount).c_str(), &available, &total, nullptr)) return std::nullopt;
  return VolumeSize{total.QuadPart, available.QuadPart};
}

std::vector<Disk> read_disks(const SysRoots&, const VolumeSizer& sizer) {
  std::vector<Disk> out;
  std::set<std::string> seen;
  for (const auto& drive : windows::local_drives()) {
    if (drive.type == DRIVE_CDROM) continue;
    std::string mount = windows::narrow(drive.root);
    std::string device = volume_name(drive.root);
    if (seen.count(device)) continue;
    auto size = sizer(mount);
    if (!size) continue;
    seen.insert(device);
    auto facts = device_facts(drive.root);
    Disk d;
    d.mount = mount;
    d.device = device;
    d.file_system = drive.file_system;
    // An unlabeled drive is named by its letter, as "E:".
    d.name = drive.label.empty() ? windows::narrow(drive.root.substr(0, 2)) : drive.label;
    d.total_bytes = size->total_bytes;
    d.available_bytes = size->available_bytes;
    d.usb = facts.usb;
    // Any USB disk counts as removable, even when Windows calls it fixed.
    d.removable = drive.type == DRIVE_REMOVABLE || facts.usb;
    d.kind = facts.kind;
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace tarnel::platform
