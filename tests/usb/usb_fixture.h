#pragma once
// A small system tree for the USB volume list: a mountinfo file and the
// sysfs nodes of a few disks, under a throw-away folder.
#include <map>
#include <optional>
#include <string>

#include "platform/sysinfo.h"
#include "support/temp_tree.h"
#include "usb/volumes.h"

namespace tarnel::usb::fixture {

// Disks by device number:
//   8:1  sda1       internal SATA disk, not removable
//   8:17 sdb1       USB stick, removable, labelled "My Stick"
//   8:33 sdc1       USB SSD, not removable
//   8:48 sdd        USB card reader without partitions, removable
//   179:1 mmcblk0p1 built-in card slot on PCI, removable
//   7:0  loop0      loop device
inline void write_disks(const testing::TempTree& t) {
  auto disk = [&](const std::string& dev, const std::string& node, const char* removable,
                  const std::optional<std::string>& partition) {
    t.write("sys/devices/" + node + "/removable", std::string(removable) + "\n");
    std::string target = "devices/" + node;
    if (partition) {
      t.write("sys/devices/" + node + "/" + *partition + "/partition", "1\n");
      target += "/" + *partition;
    }
    t.link("sys/dev/block/" + dev, "../../" + target);
    auto name = std::filesystem::path(target).filename().string();
    t.link("sys/class/block/" + name, "../../" + target);
  };
  disk("8:1", "pci0000:00/ata1/host0/block/sda", "0", "sda1");
  disk("8:17", "pci0000:00/usb1/1-1/1-1:1.0/host1/block/sdb", "1", "sdb1");
  disk("8:33", "pci0000:00/usb2/2-1/2-1:1.0/host2/block/sdc", "0", "sdc1");
  disk("8:48", "pci0000:00/usb1/1-2/1-2:1.0/host3/block/sdd", "1", std::nullopt);
  disk("179:1", "pci0000:00/mmc_host/mmc0/mmc0:0001/block/mmcblk0", "1", "mmcblk0p1");
  disk("7:0", "virtual/block/loop0", "0", std::nullopt);
  t.link("dev/disk/by-label/My\\x20Stick", "../../sdb1");
}

inline platform::SysRoots roots_in(const testing::TempTree& t) {
  return {t / "proc", t / "sys", t / "etc", t / "dev"};
}

// One mountinfo line.
inline std::string mount_line(int id, const std::string& dev, const std::string& root, const std::string& mount,
                              const std::string& fs, const std::string& source) {
  return std::to_string(id) + " 1 " + dev + " " + root + " " + mount + " rw,relatime - " + fs + " " + source +
         " rw\n";
}

// Every mount has 2 GB, and the free space the test names (1 GB otherwise);
// the size of a mount named "/media/u/GONE" cannot be read.
struct Sizes {
  std::map<std::string, std::uint64_t> free;
  platform::VolumeSizer sizer() const {
    return [f = free](const std::string& mount) -> std::optional<platform::VolumeSize> {
      if (mount == "/media/u/GONE") return std::nullopt;
      auto it = f.find(mount);
      return platform::VolumeSize{2'000'000'000, it == f.end() ? 1'000'000'000 : it->second};
    };
  }
};

inline VolumeSource source_in(const testing::TempTree& t, const Sizes& sizes = {}) {
  return {roots_in(t), sizes.sizer()};
}

}  // namespace tarnel::usb::fixture
