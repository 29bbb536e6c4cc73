/*
 * Tests for USB volume listing: list_usb_volumes reads a mountinfo file written into a temporary
 * tree, keeps the mounts that count as removable or USB-backed, and sizes each kept one through
 * the VolumeSource it is given. Each test builds a TempTree, fills in the disk data with
 * fixture::write_disks, writes proc/self/mountinfo with mount_line, and then builds a source over
 * that tree. The table test checks filtering, order, decoding and sizes. The others check that
 * only listed volumes are sized, that find_usb_volume matches exact text, and the JSON field order
 * of UsbVolume.
 */
#include "usb/volumes.h"

#include <gtest/gtest.h>

#include <vector>

#include "json/reply_text.h"
#include "usb/usb_fixture.h"

namespace tarnel::usb {
namespace {

using fixture::mount_line;
using testing::TempTree;

// One expected entry. fs defaults to vfat and name to empty, so a case giving only mount and
// removable expects a vfat volume with no name.
struct Listed {
  std::string mount;
  bool removable;
  std::string fs = "vfat";
  std::string name = "";
};

TEST(UsbVolumes, ListsWhatCountsAsAStick) {
  struct Case {
    const char* what;
    std::string mountinfo;
    std::vector<Listed> expected;
  };
  // Each case names the rule it checks. A folder of a device mounted elsewhere is kept only when
  // removable: /photos from 8:33 drops, /music from 8:17 stays. A duplicate mount path keeps the
  // first line's data, so the exfat line for /media/u/STICK is ignored. The octal escapes 040 and
  // 011 come back as a space and a tab.
  const Case cases[] = {
      {"a removable card slot off the USB bus is listed",
       mount_line(30, "179:1", "/", "/media/u/CARD", "exfat", "/dev/mmcblk0p1"), {{"/media/u/CARD", true, "exfat"}}},
      {"a USB disk not marked removable is listed through the bus test",
       mount_line(30, "8:33", "/", "/media/u/SSD", "ext4", "/dev/sdc1"), {{"/media/u/SSD", false, "ext4"}}},
      {"an internal disk is not", mount_line(30, "8:1", "/", "/data", "ext4", "/dev/sda1"), {}},
      {"the root file system never, even on a removable USB stick",
       mount_line(30, "8:17", "/", "/", "vfat", "/dev/sdb1"), {}},
      {"a folder of a USB disk mounted elsewhere is listed only when removable",
       mount_line(30, "8:33", "/photos", "/srv/photos", "ext4", "/dev/sdc1") +
           mount_line(31, "8:17", "/music", "/srv/music", "vfat", "/dev/sdb1"),
       {{"/srv/music", true, "vfat", "My Stick"}}},
      {"a mount path reported twice is listed once, with its first data",
       mount_line(30, "8:17", "/", "/media/u/STICK", "vfat", "/dev/sdb1") +
           mount_line(31, "8:48", "/", "/media/u/STICK", "exfat", "/dev/sdd"),
       {{"/media/u/STICK", true, "vfat", "My Stick"}}},
      {"escapes of the mount table are decoded",
       mount_line(30, "8:17", "/", "/media/u/My\\040Stick\\011x", "vfat", "/dev/sdb1"),
       {{"/media/u/My Stick\tx", true, "vfat", "My Stick"}}},
      {"bytes that are not UTF-8 become replacement characters",
       mount_line(30, "8:48", "/", "/media/u/\xff", "vfat", "/dev/sdd"), {{"/media/u/\xEF\xBF\xBD", true}}},
      {"pseudo file systems are not volumes, whatever device they name",
       mount_line(30, "0:20", "/", "/proc", "proc", "proc") +
           mount_line(31, "0:23", "/", "/media/u/ram", "tmpfs", "tmpfs") +
           mount_line(32, "8:48", "/", "/media/u/image", "squashfs", "/dev/sdd") +
           mount_line(33, "7:0", "/", "/snap/core", "squashfs", "/dev/loop0") +
           mount_line(34, "0:40", "/", "/merged", "overlay", "overlay"),
       {}},
      {"an NTFS stick through FUSE is found by its source device",
       mount_line(30, "0:50", "/", "/media/u/WIN", "fuseblk", "/dev/sdb1"),
       {{"/media/u/WIN", true, "fuseblk", "My Stick"}}},
      {"in the system's order",
       mount_line(30, "8:33", "/", "/media/u/B", "ext4", "/dev/sdc1") +
           mount_line(31, "8:1", "/", "/home", "ext4", "/dev/sda1") +
           mount_line(32, "8:17", "/", "/media/u/A", "vfat", "/dev/sdb1"),
       {{"/media/u/B", false, "ext4"}, {"/media/u/A", true, "vfat", "My Stick"}}},
      {"a volume whose size cannot be read is gone",
       mount_line(30, "8:17", "/", "/media/u/GONE", "vfat", "/dev/sdb1"), {}},
      {"nothing qualifies", mount_line(30, "8:1", "/", "/", "ext4", "/dev/sda1"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree per case keeps one case's mountinfo out of the next.
    TempTree t;
    fixture::write_disks(t);
    t.write("proc/self/mountinfo", c.mountinfo);
    // Only /media/u/CARD is given an explicit free size of 12345, and the expectations below give
    // every other listed mount 1,000,000,000 free.
    auto listed = list_usb_volumes(fixture::source_in(t, {{{"/media/u/CARD", 12345}}}));
    // ASSERT rather than EXPECT, so the loop never indexes past the shorter vector.
    ASSERT_EQ(listed.size(), c.expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].mount, c.expected[i].mount);
      EXPECT_EQ(listed[i].removable, c.expected[i].removable);
      EXPECT_EQ(listed[i].fs, c.expected[i].fs);
      EXPECT_EQ(listed[i].name, c.expected[i].name);
      EXPECT_EQ(listed[i].total_bytes, 2'000'000'000u);
      EXPECT_EQ(listed[i].free_bytes, listed[i].mount == "/media/u/CARD" ? 12345u : 1'000'000'000u);
    }
  }
}

TEST(UsbVolumes, SizesOnlyTheVolumesItLists) {
  TempTree t;
  fixture::write_disks(t);
  t.write("proc/self/mountinfo", mount_line(30, "8:1", "/", "/", "ext4", "/dev/sda1") +
                                     mount_line(31, "0:60", "/", "/net/share", "nfs4", "server:/share") +
                                     mount_line(32, "8:17", "/", "/media/u/S", "vfat", "/dev/sdb1"));
  std::vector<std::string> sized;
  // The sizer records each mount it is asked about and returns a fixed size, so the test sees
  // exactly which mounts reach the size step.
  VolumeSource source{fixture::roots_in(t), [&](const std::string& mount) -> std::optional<platform::VolumeSize> {
                        sized.push_back(mount);
                        return platform::VolumeSize{1, 1};
                      }};
  // Of the three lines only the sdb1 stick qualifies: the root is excluded and the nfs4 share is
  // not a USB volume, and neither may be sized.
  EXPECT_EQ(list_usb_volumes(source).size(), 1u);
  EXPECT_EQ(sized, std::vector<std::string>{"/media/u/S"}) << "a hung network share is never asked";
}

TEST(UsbVolumes, FindsAMountByItsExactText) {
  TempTree t;
  fixture::write_disks(t);
  t.write("proc/self/mountinfo", mount_line(30, "8:17", "/", "/media/u/Stick", "vfat", "/dev/sdb1"));
  auto source = fixture::source_in(t);
  EXPECT_TRUE(find_usb_volume("/media/u/Stick", source));
  // Matching is on exact text: a change of case, a trailing slash, a leading space, a parent path
  // and the empty string all miss.
  for (const char* miss : {"/media/u/stick", "/media/u/Stick/", " /media/u/Stick", "/media/u", ""}) {
    SCOPED_TRACE(miss);
    EXPECT_FALSE(find_usb_volume(miss, source));
  }
}

TEST(UsbVolumes, WritesTheRecordInItsOrder) {
  // free_bytes is 18446744073709551615, the largest unsigned 64-bit value, which shows the writer
  // emits the full integer. The expected text fixes the key order as mount, name, fs, total_bytes,
  // free_bytes, removable.
  Json list = std::vector<UsbVolume>{{"/media/u/S", "S", "vfat", 32'000'000'000, 18'446'744'073'709'551'615u, true}};
  EXPECT_EQ(json::reply_text(list),
            R"([{"mount":"/media/u/S","name":"S","fs":"vfat","total_bytes":32000000000,)"
            R"("free_bytes":18446744073709551615,"removable":true}])");
  // An empty list writes as an empty JSON array, not null.
  EXPECT_EQ(json::reply_text(Json(std::vector<UsbVolume>{})), "[]");
}

}  // namespace
}  // namespace tarnel::usb
