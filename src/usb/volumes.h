#pragma once
// Which mounted volumes count as USB sticks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"
#include "platform/sysinfo.h"
#include "platform/volumes.h"

namespace tarnel::usb {

struct UsbVolume {
  std::string mount;  // UTF-8, as the system reports it
  std::string name;
  std::string fs;
  std::uint64_t total_bytes = 0;
  std::uint64_t free_bytes = 0;  // available to the current user
  bool removable = false;
};

void to_json(Json& j, const UsbVolume& volume);

// Where a listing reads the system; tests point it at fixture trees.
struct VolumeSource {
  platform::SysRoots roots;
  platform::VolumeSizer sizer = platform::volume_size;
};

// One listing under way: the system's volumes, the listing keys of the
// mounts on the USB bus, and the mount paths listed so far. Only the
// volumes that pass the filters are sized.
struct UsbListing {
  explicit UsbListing(const VolumeSource& source);
  std::vector<platform::MountedVolume> volumes;
  std::size_t next = 0;
  platform::VolumeSizer sizer;
  std::vector<std::string> usb_keys;
  std::vector<std::string> listed;
};

// The next volume of the system's list that passes the filters; nothing
// once the list is exhausted.
std::optional<UsbVolume> next_usb_volume(UsbListing& listing);

// Built anew on every call, in the system's order.
std::vector<UsbVolume> list_usb_volumes(const VolumeSource& source = {});

// The first listed volume whose mount equals `mount` byte for byte.
std::optional<UsbVolume> find_usb_volume(const std::string& mount, const VolumeSource& source = {});

Json usb_list();

}  // namespace tarnel::usb
