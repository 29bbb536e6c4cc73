/*
 * Tests the Linux system readers against fake trees. roots_in points proc, sys, etc and dev into a
 * TempTree, so each reader parses only files the test wrote. ProcessorUsage and ProcessTable
 * measure between refreshes, and ProcessTable keeps each listed process's stat file open and
 * rereads it while the /proc entry stays the same. Several tests therefore count reads, by
 * swapping the shared linux_io::io_calls table, or count open descriptors. The last tests run the
 * default-rooted readers against the real machine.
 */
#include "platform/sysinfo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/linux/held_stat_files.h"
#include "platform/linux/io_calls.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

using testing::TempTree;

// The roots in order: proc, sys, etc and dev.
SysRoots roots_in(const TempTree& t) { return {t / "proc", t / "sys", t / "etc", t / "dev"}; }

TEST(ReadMemory, ReadsMeminfoFields) {
  struct Case {
    const char* name;
    const char* meminfo;  // nullptr: no file
    std::optional<Memory> expected;
  };
  // Values in kB are multiplied by 1024: 16384000 kB is 16777216000 bytes. Without MemAvailable,
  // free plus buffers plus cached is 1500 kB, which is 1536000 bytes. Swap used is total minus
  // free. Without MemTotal there is no result.
  const Case cases[] = {
      {"all fields",
       "MemTotal:       16384000 kB\nMemFree:  100 kB\nMemAvailable:    8192000 kB\nSwapTotal: 2048000 kB\n"
       "SwapFree: 1024000 kB\n",
       Memory{16777216000, 8388608000, 2097152000, 1048576000}},
      {"old kernel without MemAvailable", "MemTotal: 4000 kB\nMemFree: 1000 kB\nBuffers: 200 kB\nCached: 300 kB\n",
       Memory{4096000, 1536000, 0, 0}},
      {"no swap lines", "MemTotal: 1000 kB\nMemAvailable: 500 kB\n", Memory{1024000, 512000, 0, 0}},
      {"no total", "MemFree: 1000 kB\n", std::nullopt},
      {"no file", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    if (c.meminfo) t.write("proc/meminfo", c.meminfo);
    auto m = read_memory(roots_in(t));
    ASSERT_EQ(m.has_value(), c.expected.has_value());
    if (!m) continue;
    EXPECT_EQ(m->total_bytes, c.expected->total_bytes);
    EXPECT_EQ(m->available_bytes, c.expected->available_bytes);
    EXPECT_EQ(m->swap_total_bytes, c.expected->swap_total_bytes);
    EXPECT_EQ(m->swap_used_bytes, c.expected->swap_used_bytes);
  }
}

TEST(ProcessorUsage, MeasuresBetweenRefreshes) {
  TempTree t;
  // user nice system idle iowait irq softirq steal
  t.write("proc/stat",
          "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\ncpu1 50 0 50 400 0 0 0 0 0 0\n"
          "intr 1 2 3\n");
  ProcessorUsage usage(roots_in(t));
  // The first refresh only sets the base.
  usage.refresh();
  // cpu0: 100 busy (50 user, 25 irq, 25 steal) of 200; cpu1: only idle and iowait.
  t.write("proc/stat",
          "cpu  150 0 100 1050 50 25 0 25 0 0\ncpu0 100 0 50 500 0 25 0 25 0 0\n"
          "cpu1 50 0 50 550 50 0 0 0 0 0\n");
  // cpu0 is busy for 100 of 200 ticks, which is 50 %. cpu1 gains 150 idle and 50 iowait, both
  // counted as idle, so 0 %. Overall, 100 busy of 400 is 25 %.
  usage.refresh();
  ASSERT_EQ(usage.per_processor_pct().size(), 2u);
  EXPECT_FLOAT_EQ(usage.per_processor_pct()[0], 50.0f);
  EXPECT_FLOAT_EQ(usage.per_processor_pct()[1], 0.0f);
  EXPECT_FLOAT_EQ(usage.overall_pct(), 25.0f);
  // The count matches the two per-processor lines in this tree.
  EXPECT_EQ(logical_processor_count(roots_in(t)), 2u);
}

// Builds a /proc/<pid>/stat line with the name in parentheses. flags is field 9, utime and stime
// are fields 14 and 15, rss in pages is field 24, and trailing zeros pad it to full length.
std::string stat_line(int pid, const std::string& name, int utime, int stime, int rss_pages,
                      std::uint64_t flags = 0) {
  std::string s = std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 " + std::to_string(flags) + " 0 0 0 0 ";
  s += std::to_string(utime) + " " + std::to_string(stime) + " 0 0 20 0 1 0 100 1000 ";
  return s + std::to_string(rss_pages) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

TEST(ProcessTable, UsageIsShareOfOneProcessorSinceLastRefresh) {
  TempTree t;
  const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 500 0 0 0 0\ncpu1 0 0 0 500 0 0 0 0\n");
  t.write("proc/1/stat", stat_line(1, "init", 10, 10, 100));
  // The name holds spaces and a ')' of its own, so the fields start only after the last ')'.
  t.write("proc/42/stat", stat_line(42, "App Helper (GPU) x", 100, 50, 3));
  // proc/self holds no stat line and is not among the two processes listed.
  t.write("proc/self/stat", "not a process");
  ProcessTable table(roots_in(t));
  table.refresh();
  ASSERT_EQ(table.processes().size(), 2u);
  for (const auto& p : table.processes()) EXPECT_EQ(p.cpu_pct, 0.0f) << "first sight has no usage";

  // 800 ticks over 2 processors: 400 per processor; 200 of them for pid 42.
  t.write("proc/stat", "cpu 0 0 0 1800 0 0 0 0\ncpu0 0 0 0 900 0 0 0 0\ncpu1 0 0 0 900 0 0 0 0\n");
  // Pid 1's entry is gone, so it drops out, and pid 7 is seen for the first time at 0 %.
  std::filesystem::remove_all(t / "proc/1");
  t.write("proc/42/stat", stat_line(42, "App Helper (GPU) x", 250, 100, 5));
  t.write("proc/7/stat", stat_line(7, "new", 90, 0, 1));
  table.refresh();
  std::map<int, ProcessInfo> by_pid;
  for (const auto& p : table.processes()) by_pid[p.pid] = p;
  ASSERT_EQ(by_pid.size(), 2u);
  EXPECT_EQ(by_pid[42].name, "App Helper (GPU) x");
  // Pid 42's times go from 150 to 350: 200 ticks out of 400 per processor is 50 %.
  EXPECT_FLOAT_EQ(by_pid[42].cpu_pct, 50.0f);
  // Resident bytes are the rss page count times the page size from sysconf.
  EXPECT_EQ(by_pid[42].resident_bytes, 5 * page);
  EXPECT_EQ(by_pid[7].cpu_pct, 0.0f);
}

// Counts the reads of each file by its real path while it lives.
class CountedReads {
 public:
  // While it lives, read and pread in the shared io_calls table count each call by descriptor and
  // then call the real function; the destructor puts the saved table back.
  CountedReads() : saved_(linux_io::io_calls()) {
    counts().clear();
    linux_io::io_calls().read = [](int fd, void* data, std::size_t size) -> ssize_t {
      count(fd);
      return ::read(fd, data, size);
    };
    linux_io::io_calls().pread = [](int fd, void* data, std::size_t size, off_t at) -> ssize_t {
      count(fd);
      return ::pread(fd, data, size, at);
    };
  }
  ~CountedReads() { linux_io::io_calls() = saved_; }
  // canonical resolves the file the same way the descriptor's link does; a file never read counts
  // 0.
  int of(const std::filesystem::path& file) const { return counts()[std::filesystem::canonical(file)]; }

 private:
  static void count(int fd) {
    std::error_code ec;
    // The /proc/self/fd link of the descriptor gives the file's real path; if that fails, the
    // count falls under an empty path.
    ++counts()[std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec)];
  }
  static std::map<std::filesystem::path, int>& counts() {
    static std::map<std::filesystem::path, int> c;
    return c;
  }
  linux_io::IoCalls saved_;
};

TEST(ProcessTable, ASampleReadsEachFileOnce) {
  TempTree t;
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 500 0 0 0 0\ncpu1 0 0 0 500 0 0 0 0\n");
  t.write("proc/42/stat", stat_line(42, "app", 100, 50, 3));
  t.write("proc/43/stat", stat_line(43, "db", 1, 1, 1));
  ProcessorUsage processors(roots_in(t));
  ProcessTable table(roots_in(t));
  CountedReads reads;
  processors.refresh();
  // This refresh takes the processor totals from the already refreshed ProcessorUsage, which is
  // why proc/stat is read only once.
  table.refresh(processors);
  EXPECT_EQ(table.processes().size(), 2u);
  EXPECT_EQ(reads.of(t / "proc/stat"), 1) << "shared by the processors and the process table";
  EXPECT_EQ(reads.of(t / "proc/42/stat"), 1);
  EXPECT_EQ(reads.of(t / "proc/43/stat"), 1);
}

// A kernel thread is never listed, so its stat file is read once while its
// /proc entry stays; a new process that takes its id is a new entry.
TEST(ProcessTable, AKernelThreadIsReadOnceAndANewProcessUnderItsIdAgain) {
  TempTree t;
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 1000 0 0 0 0\n");
  // 0x00200000 in the flags field is the kernel's kernel-thread flag.
  t.write("proc/9/stat", stat_line(9, "kworker/0:1", 1, 1, 0, 0x00200000));
  t.write("proc/42/stat", stat_line(42, "app", 1, 1, 1));
  ProcessTable table(roots_in(t));
  {
    CountedReads reads;
    // Pid 42's file is read on every refresh, but the kernel thread's only the first time.
    for (int i = 0; i < 3; ++i) table.refresh();
    EXPECT_EQ(reads.of(t / "proc/9/stat"), 1);
    EXPECT_EQ(reads.of(t / "proc/42/stat"), 3);
    ASSERT_EQ(table.processes().size(), 1u);
  }
  // Made beside the old entry first, so the new one cannot have its inode.
  t.write("proc/9.new/stat", stat_line(9, "tool", 1, 1, 1));
  std::filesystem::remove_all(t / "proc/9");
  // The rename puts an entry with a different inode under the old name, and it is listed as a new
  // process.
  std::filesystem::rename(t / "proc/9.new", t / "proc/9");
  table.refresh();
  std::map<int, std::string> names;
  for (const auto& p : table.processes()) names[p.pid] = p.name;
  EXPECT_EQ(names, (std::map<int, std::string>{{9, "tool"}, {42, "app"}}));
}

TEST(ProcessorUsage, AStatLongerThanOneReadIsReadWhole) {
  TempTree t;
  std::string stat = "cpu  0 0 0 6400 0 0 0 0 0 0\n";
  for (int i = 0; i < 160; ++i) stat += "cpu" + std::to_string(i) + " 0 0 0 40 0 0 0 0 0 0\n";
  ASSERT_GT(stat.size(), 4096u);
  t.write("proc/stat", stat);
  ProcessorUsage usage(roots_in(t));
  usage.refresh();
  EXPECT_EQ(usage.per_processor_pct().size(), 160u);
}

TEST(ProcessTable, WholeProgramNamesAndNoKernelThreads) {
  struct Case {
    const char* what;
    const char* comm;
    std::optional<std::string> cmdline;
    std::uint64_t flags;
    std::optional<std::string> listed_as;
  };
  using namespace std::string_literals;
  // Each 15-character name gives way to the full program name only when the command line begins
  // with it; a rewritten title, no command line or a short name keeps the name from stat. The s
  // suffix keeps the embedded \0 separators, where a plain literal would stop at the first one.
  const Case cases[] = {
      {"a cut name, whole in the command line", "WebKitWebProces",
       "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess\0--x\0"s, 0, "WebKitWebProcess"},
      {"a cut name, bare command", "gnome-shell-cal", "gnome-shell-calendar-server\0"s, 0,
       "gnome-shell-calendar-server"},
      {"a rewritten title keeps the cut name", "postgres-worker", "postgres: 12/main: walwriter"s, 0,
       "postgres-worker"},
      {"no command line keeps the cut name", "something-long-", std::nullopt, 0, "something-long-"},
      {"a short name is whole already", "python3", "/usr/bin/python3.11\0x.py\0"s, 0, "python3"},
      {"a kernel thread", "kworker/3:0-mm_", ""s, 0x00200000 | 0x40, std::nullopt},
      {"a kernel thread with a short name", "kdamond.0", ""s, 0x00208040, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree t;
    t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 1000 0 0 0 0\n");
    // The optional flags argument carries the kernel-thread bit for the last two cases.
    t.write("proc/9/stat", stat_line(9, c.comm, 1, 1, 1, c.flags));
    if (c.cmdline) t.write("proc/9/cmdline", *c.cmdline);
    ProcessTable table(roots_in(t));
    table.refresh();
    if (!c.listed_as) {
      EXPECT_TRUE(table.processes().empty());
      continue;
    }
    ASSERT_EQ(table.processes().size(), 1u);
    EXPECT_EQ(table.processes()[0].name, *c.listed_as);
  }
}

TEST(ProcessTable, ANewProgramInTheSameProcessIsNamedAgain) {
  TempTree t;
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 1000 0 0 0 0\n");
  t.write("proc/9/stat", stat_line(9, "first-long-name", 1, 1, 1));
  // The length 21 keeps the trailing \0 of the command line.
  t.write("proc/9/cmdline", std::string("first-long-name-tool\0", 21));
  ProcessTable table(roots_in(t));
  table.refresh();
  EXPECT_EQ(table.processes()[0].name, "first-long-name-tool");
  t.write("proc/9/stat", stat_line(9, "other-long-name", 2, 2, 1));
  t.write("proc/9/cmdline", std::string("other-long-name-tool\0", 21));
  table.refresh();
  // The same pid and entry with a new name in stat gets a fresh name rather than the earlier one.
  EXPECT_EQ(table.processes()[0].name, "other-long-name-tool");
}

// Counts this process's open descriptors, less the one the directory iterator itself holds open.
std::size_t open_descriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n - 1;  // the iterator's own
}

std::map<int, std::string> names_of(const ProcessTable& table) {
  std::map<int, std::string> out;
  for (const auto& p : table.processes()) out[p.pid] = p.name;
  return out;
}

// Each listed process's stat file stays open for the next refresh; a process
// that has gone closes its file, and so does the table.
TEST(ProcessTable, HoldsTheFilesOfListedProcessesOnly) {
  TempTree t;
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 1000 0 0 0 0\n");
  t.write("proc/9/stat", stat_line(9, "kworker/0:1", 1, 1, 0, 0x00200000));
  t.write("proc/42/stat", stat_line(42, "app", 1, 1, 1));
  t.write("proc/43/stat", stat_line(43, "db", 1, 1, 1));
  const std::size_t before = open_descriptors();
  {
    ProcessTable table(roots_in(t));
    table.refresh();
    // Two files are held, 42's and 43's; the kernel thread's is not.
    EXPECT_EQ(open_descriptors(), before + 2) << "not the kernel thread's";
    std::filesystem::remove_all(t / "proc/42");
    table.refresh();
    EXPECT_EQ(open_descriptors(), before + 1);
    EXPECT_EQ(names_of(table), (std::map<int, std::string>{{43, "db"}}));
  }
  // Destroying the table closes every file it still held.
  EXPECT_EQ(open_descriptors(), before);
}

// A held file is read again while its entry stays; a new entry under the same
// id (a new process) is opened afresh, and the old file closed.
TEST(ProcessTable, AProcessUnderAReusedIdIsReadFromItsOwnEntry) {
  TempTree t;
  t.write("proc/stat", "cpu 0 0 0 1000 0 0 0 0\ncpu0 0 0 0 1000 0 0 0 0\n");
  t.write("proc/42/stat", stat_line(42, "app", 1, 1, 1));
  ProcessTable table(roots_in(t));
  table.refresh();
  t.write("proc/42/stat", stat_line(42, "app", 2, 2, 7));
  table.refresh();
  ASSERT_EQ(table.processes().size(), 1u);
  // The held file was read again: rss 7 comes from its new content.
  EXPECT_EQ(table.processes()[0].resident_bytes, 7 * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
  const std::size_t held = open_descriptors();
  t.write("proc/42.new/stat", stat_line(42, "tool", 1, 1, 1));
  std::filesystem::remove_all(t / "proc/42");
  std::filesystem::rename(t / "proc/42.new", t / "proc/42");
  table.refresh();
  EXPECT_EQ(names_of(table), (std::map<int, std::string>{{42, "tool"}}));
  // The count is unchanged: the old file was closed and the new entry's file opened in its place.
  EXPECT_EQ(open_descriptors(), held);
}

// More entries than the budget: every one is still read, each refresh afresh.
TEST(HeldStatFiles, ReadsEveryEntryBeyondItsBudget) {
  TempTree t;
  for (int pid : {5, 6, 7}) t.write("proc/" + std::to_string(pid) + "/stat", "pid " + std::to_string(pid));
  int proc = ::open((t / "proc").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(proc, 0);
  const std::size_t before = open_descriptors();
  {
    // With a budget of one held file, each entry is still read in every round, and after
    // end_refresh exactly one descriptor stays open.
    linux_files::HeldStatFiles files(1);
    std::string text;
    for (int round = 0; round < 3; ++round) {
      for (int pid : {5, 6, 7}) {
        ASSERT_TRUE(files.read(proc, std::to_string(pid).c_str(), pid, 1, text));
        EXPECT_EQ(text, "pid " + std::to_string(pid));
      }
      files.end_refresh();
      EXPECT_EQ(open_descriptors(), before + 1);
    }
    // A missing entry makes read return false.
    EXPECT_FALSE(files.read(proc, "8", 8, 1, text)) << "no such entry";
  }
  // The destructor closes the file still held.
  EXPECT_EQ(open_descriptors(), before);
  ::close(proc);
}

// On the real /proc a held file of a process that ended reads as an error.
TEST(ProcessTable, FollowsARealProcessFromStartToEnd) {
  // A default-built ProcessTable reads the real /proc.
  ProcessTable table;
  table.refresh();
  pid_t child = 0;
  char sleep_program[] = "/bin/sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_program, seconds, nullptr};
  ASSERT_EQ(::posix_spawn(&child, sleep_program, nullptr, nullptr, argv, environ), 0);
  table.refresh();
  // After the second refresh the child is read from the file held since the first.
  table.refresh();
  EXPECT_EQ(names_of(table)[child], "sleep");
  // This test process is listed under a name of its own.
  EXPECT_EQ(names_of(table)[::getpid()].empty(), false);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  table.refresh();
  // Killed and reaped, the child reads as an error from its held file and is no longer listed.
  EXPECT_EQ(names_of(table).count(child), 0u);
}

TEST(Network, ReadsCountersAndKeepsPreviousOnes) {
  TempTree t;
  t.write("proc/net/dev",
          "Inter-|   Receive                                                |  Transmit\n"
          " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls "
          "carrier compressed\n"
          "    lo:    1000      10    0    0    0     0          0         0     2000      10    0    0    0     0  "
          "     0          0\n"
          "  eth0:18446744073709551615 5 0 0 0 0 0 0 7000 9 0 0 0 0 0 0\n");
  // Both header lines are skipped, and values are read whether or not a space follows the colon;
  // eth0's received count is the largest 64-bit value and is read without overflow.
  auto now = read_network(roots_in(t));
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].name, "lo");
  EXPECT_EQ(now[0].received_bytes, 1000u);
  EXPECT_EQ(now[0].transmitted_bytes, 2000u);
  EXPECT_EQ(now[1].name, "eth0");
  EXPECT_EQ(now[1].received_bytes, 18446744073709551615u);
  EXPECT_EQ(now[1].transmitted_bytes, 7000u);

  NetworkList list;
  // A known interface takes its last counters as previous. A new one gets its current counters as
  // previous, so its change is zero. An interface no longer present, wlan0 here, is dropped.
  list.refresh_from({{"eth0", 10, 20}, {"wlan0", 5, 5}});
  list.refresh_from({{"eth0", 30, 25}, {"usb0", 100, 100}});
  ASSERT_EQ(list.interfaces().size(), 2u);
  EXPECT_EQ(list.interfaces()[0].previous.received_bytes, 10u);
  EXPECT_EQ(list.interfaces()[0].now.received_bytes, 30u);
  EXPECT_EQ(list.interfaces()[1].name, "usb0");
  EXPECT_EQ(list.interfaces()[1].previous.received_bytes, 100u) << "a new interface adds nothing";
}

TEST(ReadDisks, KeepsBlockDevicesWithTheirFacts) {
  TempTree t;
  t.write("proc/self/mountinfo",
          "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
          "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=1k\n"
          "27 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
          "28 27 8:2 /srv /srv/bind rw,relatime - ext4 /dev/sda2 rw\n"
          "29 27 8:17 / /media/My\\040Stick rw,relatime - vfat /dev/sdb1 rw\n"
          "30 27 259:1 / /data rw,relatime shared:1 master:2 - ext4 /dev/nvme0n1p1 rw\n"
          "31 27 7:0 / /snap/core ro,relatime - squashfs /dev/loop0 ro\n"
          "32 27 8:32 / /gone rw,relatime - ext4 /dev/sdc rw\n");
  t.write("sys/devices/pci0/ata1/block/sda/removable", "0\n");
  t.write("sys/devices/pci0/ata1/block/sda/queue/rotational", "1\n");
  t.write("sys/devices/pci0/ata1/block/sda/sda2/partition", "2\n");
  t.write("sys/devices/pci0/usb1/1-1/block/sdb/removable", "1\n");
  t.write("sys/devices/pci0/usb1/1-1/block/sdb/queue/rotational", "1\n");
  t.write("sys/devices/pci0/usb1/1-1/block/sdb/sdb1/partition", "1\n");
  t.write("sys/devices/pci0/nvme/nvme0n1/removable", "0\n");
  t.write("sys/devices/pci0/nvme/nvme0n1/queue/rotational", "0\n");
  t.write("sys/devices/pci0/nvme/nvme0n1/nvme0n1p1/partition", "1\n");
  t.write("sys/devices/pci0/sata/block/sdc/removable", "0\n");
  t.link("sys/dev/block/8:2", "../../devices/pci0/ata1/block/sda/sda2");
  t.link("sys/dev/block/8:17", "../../devices/pci0/usb1/1-1/block/sdb/sdb1");
  t.link("sys/dev/block/259:1", "../../devices/pci0/nvme/nvme0n1/nvme0n1p1");
  t.link("sys/dev/block/8:32", "../../devices/pci0/sata/block/sdc");
  t.link("dev/disk/by-label/Data\\x20Disk", "../../nvme0n1p1");

  std::map<std::string, VolumeSize> sizes = {
      {"/", {500'000'000'000, 100}}, {"/srv/bind", {1, 1}}, {"/media/My Stick", {32'000'000'000, 7}},
      {"/data", {1'000'000'000'000, 9}}, {"/snap/core", {1, 1}}, {"/proc", {1, 1}}, {"/dev/shm", {1, 1}}};
  auto sizer = [&](const std::string& mount) -> std::optional<VolumeSize> {
    auto it = sizes.find(mount);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
  };
  // Three disks are kept. Not kept are /proc and /dev/shm on 0:x devices, the /srv bind mount of
  // 8:2, the read-only loop mount and /gone, which the sizer has no size for.
  auto disks = read_disks(roots_in(t), sizer);
  ASSERT_EQ(disks.size(), 3u);

  EXPECT_EQ(disks[0].mount, "/");
  EXPECT_EQ(disks[0].name, "sda2");
  EXPECT_EQ(disks[0].device, "/dev/sda2");
  EXPECT_EQ(disks[0].file_system, "ext4");
  EXPECT_EQ(disks[0].total_bytes, 500'000'000'000u);
  EXPECT_EQ(disks[0].available_bytes, 100u);
  EXPECT_FALSE(disks[0].removable);
  // The removable and rotational facts come from the disk folder above the partition, and
  // rotational 1 is reported as an hdd.
  EXPECT_EQ(disks[0].kind, DiskKind::hdd);

  // The \040 escape in mountinfo is read as a space.
  EXPECT_EQ(disks[1].mount, "/media/My Stick");
  EXPECT_TRUE(disks[1].removable);
  // The device path runs through a usb folder, and removable reads 1.
  EXPECT_TRUE(disks[1].usb);

  EXPECT_EQ(disks[2].mount, "/data");
  // The name comes from the by-label link, with \x20 read as a space; without a label it is the
  // partition's own name, as with sda2.
  EXPECT_EQ(disks[2].name, "Data Disk");
  EXPECT_EQ(disks[2].kind, DiskKind::ssd);
  EXPECT_FALSE(disks[2].removable);
}

TEST(OsNames, LongPrefersPrettyNameThenKernel_ShortTheNameField) {
  struct Case {
    const char* name;
    const char* os_release;
    const char* kernel;
    const char* expected_long;
    const char* expected_short;
  };
  // The long name is PRETTY_NAME, quoted or not; otherwise "Linux" plus the trimmed kernel
  // release, or just "Linux". The short name is only the NAME field, and otherwise "Linux". An
  // empty value counts as missing.
  const Case cases[] = {
      {"quoted", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "6.1.0",
       "Debian GNU/Linux 12 (bookworm)", "Debian GNU/Linux"},
      {"unquoted", "PRETTY_NAME=Arch\n", nullptr, "Arch", "Linux"},
      {"a longer field is not the name", "CPE_NAME=x\nNAME=Fedora\n", nullptr, "Linux", "Fedora"},
      {"empty names", "PRETTY_NAME=\"\"\nNAME=\"\"\n", "6.1.0-13-amd64\n", "Linux 6.1.0-13-amd64", "Linux"},
      {"nothing readable", nullptr, nullptr, "Linux", "Linux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    if (c.os_release) t.write("etc/os-release", c.os_release);
    if (c.kernel) t.write("proc/sys/kernel/osrelease", c.kernel);
    EXPECT_EQ(os_long_name(roots_in(t)), c.expected_long);
    EXPECT_EQ(os_short_name(roots_in(t)), c.expected_short);
  }
}

TEST(Uptime, WholeSeconds) {
  TempTree t;
  // Without proc/uptime there is no value.
  EXPECT_FALSE(uptime_secs(roots_in(t)));
  t.write("proc/uptime", "12345.67 9999.00\n");
  // The fraction is dropped, and the second number on the line is not used.
  EXPECT_EQ(uptime_secs(roots_in(t)), 12345u);
}

TEST(RealSystem, ReadsThisMachine) {
  auto memory = read_memory();
  ASSERT_TRUE(memory);
  EXPECT_GT(memory->total_bytes, 0u);
  EXPECT_LE(memory->available_bytes, memory->total_bytes);

  auto brands = processor_brands();
  // One processor brand is expected for each logical processor.
  EXPECT_EQ(brands.size(), logical_processor_count());

  ProcessTable table;
  table.refresh();
  int self = static_cast<int>(::getpid());
  EXPECT_TRUE(std::any_of(table.processes().begin(), table.processes().end(),
                          [&](const ProcessInfo& p) { return p.pid == self && p.resident_bytes > 0; }));

  auto net = read_network();
  EXPECT_TRUE(std::any_of(net.begin(), net.end(), [](const NetCounters& c) { return c.name == "lo"; }));

  for (const auto& d : read_disks()) {
    EXPECT_FALSE(d.mount.empty());
    // No disk listed on this machine is a tmpfs.
    EXPECT_NE(d.file_system, "tmpfs");
  }
  EXPECT_TRUE(uptime_secs());
}

}  // namespace
}  // namespace tarnel::platform
