/*
 * Reads the live machine through the sysinfo and volume functions and checks only relations that
 * must hold on any machine. These are nonzero totals, available not above total, one entry per
 * logical processor, the current process in the process table and the system drive as a fixed
 * disk. ProcessTable, ProcessorUsage and NetworkList are each filled by refresh() before they are
 * read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sysinfo.h"
#include "platform/volumes.h"

namespace tarnel::platform {
namespace {

TEST(Win32Sysinfo, ReadsThisMachine) {
  auto memory = read_memory();
  ASSERT_TRUE(memory);
  EXPECT_GT(memory->total_bytes, 0u);
  EXPECT_LE(memory->available_bytes, memory->total_bytes);
  EXPECT_LE(memory->swap_used_bytes, memory->swap_total_bytes);

  EXPECT_GE(logical_processor_count(), 1u);
  // One brand entry per logical processor, so 8 logical processors give 8 brand strings.
  EXPECT_EQ(processor_brands().size(), logical_processor_count());
  ProcessorUsage usage;
  // Refreshed twice before the percentages are read; overall usage must fall within 0 to 100.
  usage.refresh();
  usage.refresh();
  EXPECT_EQ(usage.per_processor_pct().size(), logical_processor_count());
  EXPECT_GE(usage.overall_pct(), 0.0f);
  EXPECT_LE(usage.overall_pct(), 100.0f);

  EXPECT_FALSE(os_long_name().empty());
  EXPECT_TRUE(uptime_secs());
}

TEST(Win32Sysinfo, TheProcessTableHoldsThisProgramByItsWholeName) {
  ProcessTable table;
  table.refresh();
  table.refresh();
  const int self = static_cast<int>(::GetCurrentProcessId());
  bool found = false;
  for (const auto& p : table.processes()) {
    EXPECT_NE(p.pid, 0);
    if (p.pid != self) continue;
    found = true;
    // The name is the whole image name, including .exe.
    EXPECT_EQ(p.name, "tarnel_tests_platform.exe");
    EXPECT_GT(p.resident_bytes, 0u);
    EXPECT_GE(p.cpu_pct, 0.0f);
  }
  EXPECT_TRUE(found);
}

TEST(Win32Sysinfo, TheSystemDriveIsAFixedDisk) {
  auto disks = read_disks();
  // kSystemMount is expected to be the system drive's root, C:\.
  auto disk = std::find_if(disks.begin(), disks.end(), [](const Disk& d) { return d.mount == kSystemMount; });
  ASSERT_NE(disk, disks.end());
  EXPECT_EQ(disk->mount, "C:\\");
  EXPECT_GT(disk->total_bytes, 0u);
  EXPECT_LE(disk->available_bytes, disk->total_bytes);
  EXPECT_FALSE(disk->removable);
  EXPECT_FALSE(disk->name.empty());

  bool listed = false;
  for (const auto& v : mounted_volumes())
    if (v.mount == "C:\\") listed = true;
  EXPECT_TRUE(listed);
  auto size = volume_size("C:\\");
  ASSERT_TRUE(size);
  EXPECT_GT(size->total_bytes, 0u);
  // A path on a drive that does not exist gives no size.
  EXPECT_FALSE(volume_size("Q:\\no\\such\\folder"));
}

TEST(Win32Sysinfo, NetworkCountersAreListedByName) {
  NetworkList list;
  list.refresh();
  for (const auto& i : list.interfaces()) {
    EXPECT_FALSE(i.name.empty());
    // After a single refresh the previous counters equal the current ones, so no change is
    // measured yet.
    EXPECT_EQ(i.previous.received_bytes, i.now.received_bytes);
  }
}

}  // namespace
}  // namespace tarnel::platform
