/*
 * Picks the USB sticks out of the system's mounted volumes. A UsbListing reads the mount table and
 * the keys of the USB-bus mounts once. next_usb_volume then walks the table from `next`, skipping
 * the system volume, any volume that is neither removable nor on the bus, any mount already
 * listed, and any volume the sizer cannot size. Only the survivors get sized.
 */
#include "usb/volumes.h"

#include <algorithm>

#include "json/text.h"

namespace tarnel::usb {

void to_json(Json& j, const UsbVolume& v) {
  j["mount"] = v.mount;
  j["name"] = v.name;
  j["fs"] = v.fs;
  j["total_bytes"] = v.total_bytes;
  j["free_bytes"] = v.free_bytes;
  j["removable"] = v.removable;
}

UsbListing::UsbListing(const VolumeSource& source)
    : volumes(platform::mounted_volumes(source.roots)), sizer(source.sizer) {
  for (const auto& mount : platform::usb_bus_mounts(source.roots))
    usb_keys.push_back(platform::volume_key(text::valid_utf8(mount)));
}

std::optional<UsbVolume> next_usb_volume(UsbListing& listing) {
  // Computed once for the whole process.
  static const std::string system_key = platform::volume_key(platform::kSystemMount);
  while (listing.next < listing.volumes.size()) {
    const auto& v = listing.volumes[listing.next++];
    std::string mount = text::valid_utf8(v.mount);
    std::string key = platform::volume_key(mount);
    // The system drive goes first, whatever its flags.
    if (key == system_key) continue;
    // A fixed volume still counts when its key matches a mount on the USB bus.
    bool on_usb = std::find(listing.usb_keys.begin(), listing.usb_keys.end(), key) != listing.usb_keys.end();
    if (!v.removable && !on_usb) continue;
    auto same = [&](const std::string& listed) { return platform::same_mount(listed, mount); };
    // Duplicates are compared with same_mount rather than byte equality.
    if (std::find_if(listing.listed.begin(), listing.listed.end(), same) != listing.listed.end()) continue;
    // A volume gone since the mount table was read is not listed.
    auto size = listing.sizer(v.mount);
    if (!size) continue;
    listing.listed.push_back(mount);
    return UsbVolume{mount, text::valid_utf8(v.label), text::valid_utf8(v.file_system), size->total_bytes,
                     size->available_bytes, v.removable};
  }
  return std::nullopt;
}

std::vector<UsbVolume> list_usb_volumes(const VolumeSource& source) {
  UsbListing listing(source);
  std::vector<UsbVolume> out;
  while (auto v = next_usb_volume(listing)) out.push_back(std::move(*v));
  return out;
}

// Builds the full list anew on every call, then compares mounts byte for byte.
std::optional<UsbVolume> find_usb_volume(const std::string& mount, const VolumeSource& source) {
  for (auto& v : list_usb_volumes(source))
    if (v.mount == mount) return std::move(v);
  return std::nullopt;
}

Json usb_list() { return list_usb_volumes(); }

}  // namespace tarnel::usb
