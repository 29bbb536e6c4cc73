/*
 * Gives program_volume a fake proc tree that holds a mountinfo table and, in most cases, a
 * proc/self/exe link. Each case checks which mount point is reported for the program's path. A
 * memory file system, or a program path that cannot be read, yields no volume.
 */
#include "platform/volumes.h"

#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

using testing::TempTree;

TEST(ProgramVolume, IsTheDeepestMountAboveTheProgram) {
  // Each line follows the mountinfo layout: ids, device, root and mount point, options, then the
  // file-system type and source after the dash. The sequence \040 is an escaped space.
  const std::string mounts =
      "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "28 27 8:17 / /media/u/S rw - vfat /dev/sdb1 rw\n"
      "29 27 0:30 / /tmp rw - tmpfs tmpfs rw\n"
      "30 27 8:33 / /media/u/T rw - vfat /dev/sdc1 rw\n"
      "31 27 0:31 / /media/u/T rw - tmpfs tmpfs rw\n"
      "32 27 8:49 / /media/u/My\\040Stick rw - exfat /dev/sdd2 rw\n";
  struct Case {
    const char* what;
    const char* exe;  // nullptr: no link
    // nullopt means no volume is expected.
    std::optional<std::string> volume;
  } cases[] = {
      {"on a stick", "/media/u/S/tools/tarnel", "/media/u/S"},
      {"on the root file system", "/usr/bin/tarnel", "/"},
      {"a longer name is not below a mount", "/media/u/S2/tarnel", "/"},
      {"on a memory file system", "/tmp/x/tarnel", std::nullopt},
      {"the later of two mounts at one place covers the earlier", "/media/u/T/tarnel", std::nullopt},
      {"escapes decoded", "/media/u/My Stick/tarnel", "/media/u/My Stick"},
      {"unknown path", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, so a case without an exe link sees no link at all.
    TempTree t;
    t.write("proc/self/mountinfo", mounts);
    if (c.exe) t.link("proc/self/exe", c.exe);
    // The sys, etc and dev folders are passed but never filled.
    EXPECT_EQ(program_volume({t / "proc", t / "sys", t / "etc", t / "dev"}), c.volume);
  }
}

}  // namespace
}  // namespace tarnel::platform
