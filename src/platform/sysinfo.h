#pragma once
// The system-information reader: memory, processors, processes, network
// counters, disks, the operating system's name and uptime. Every reader takes
// where it reads from, so tests on Linux run it on a fixture tree.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::platform {

#if defined(_WIN32)
// Windows is asked through its own calls: there is nothing to point elsewhere.
struct SysRoots {};
#else
struct SysRoots {
  std::filesystem::path proc = "/proc";
  std::filesystem::path sys = "/sys";
  std::filesystem::path etc = "/etc";
  std::filesystem::path dev = "/dev";
};
#endif

struct Memory {
  std::uint64_t total_bytes = 0;
  std::uint64_t available_bytes = 0;
  std::uint64_t swap_total_bytes = 0;
  std::uint64_t swap_used_bytes = 0;
};
// Nothing when the memory figures cannot be read.
std::optional<Memory> read_memory(const SysRoots& roots = {});

// Brand text of each logical processor, in the system's order.
std::vector<std::string> processor_brands(const SysRoots& roots = {});
unsigned logical_processor_count(const SysRoots& roots = {});

// Processor usage measured between two refreshes.
class ProcessorUsage {
 public:
  explicit ProcessorUsage(SysRoots roots = {});
  // Usage over the time since the previous refresh (since the system
  // started, for the first one).
  void refresh();
  float overall_pct() const { return overall_; }
  // One entry per logical processor, in the system's order.
  const std::vector<float>& per_processor_pct() const { return per_; }

  struct Times {
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
  };
  // The counters the last refresh read.
  const Times& overall_times() const { return overall_times_; }

 private:
  SysRoots roots_;
  Times overall_times_;
  std::vector<Times> per_times_;
  float overall_ = 0;
  std::vector<float> per_;
};

struct ProcessInfo {
  int pid = 0;
  std::string name;  // raw bytes as the system gives them
  // Percent of one logical processor since the previous refresh.
  float cpu_pct = 0;
  std::uint64_t resident_bytes = 0;
};

// The process table, refreshed in place, without the kernel's own threads.
// Usage is measured against the processors' own time between refreshes;
// names are the program's whole name, not a cut the system keeps.
class ProcessTable {
 public:
  explicit ProcessTable(SysRoots roots = {});
  ProcessTable(ProcessTable&&) noexcept;
  ProcessTable& operator=(ProcessTable&&) noexcept;
  ~ProcessTable();
  // Every process that exists now; ended ones leave the table, and it is
  // empty when the system's table cannot be read. A process first seen in
  // this refresh has usage 0 (platform/process_usage.h).
  void refresh();
  // The same, measured against the processor counters that `processors` read
  // at its last refresh, so one sample reads them once.
  void refresh(const ProcessorUsage& processors);
  const std::vector<ProcessInfo>& processes() const { return processes_; }

 private:
  // What this system's readings are measured against from one refresh to the next.
  struct Previous;
  // Processor time since the system started, summed over `processors`.
  void refresh_over(std::uint64_t total_time, unsigned processors);

  SysRoots roots_;
  std::vector<ProcessInfo> processes_;
  std::unique_ptr<Previous> previous_;
};

struct NetCounters {
  std::string name;
  std::uint64_t received_bytes = 0;
  std::uint64_t transmitted_bytes = 0;
};
// The interfaces the system reports now, with their total counters.
std::vector<NetCounters> read_network(const SysRoots& roots = {});

struct NetInterface {
  std::string name;
  NetCounters now;
  NetCounters previous;
};

// Interface list keeping each interface's counters at the previous refresh.
class NetworkList {
 public:
  explicit NetworkList(SysRoots roots = {});
  // Interfaces no longer reported leave the list; a new one enters with its
  // previous counters equal to its current ones.
  void refresh();
  void refresh_from(const std::vector<NetCounters>& current);
  const std::vector<NetInterface>& interfaces() const { return interfaces_; }

 private:
  SysRoots roots_;
  std::vector<NetInterface> interfaces_;
};

enum class DiskKind { ssd, hdd, unknown };
const char* disk_kind_text(DiskKind kind);  // "ssd", "hdd", "unknown"

struct Disk {
  std::string name;         // the volume's label, else the device's name
  std::string mount;        // kSystemMount (volumes.h) stands for the system drive
  std::string device;       // the system's name for it, e.g. "/dev/sda1"
  std::string file_system;  // e.g. "ext4", "NTFS"
  std::uint64_t total_bytes = 0;
  std::uint64_t available_bytes = 0;
  // Marked removable by the system, or attached through USB.
  bool removable = false;
  bool usb = false;
  DiskKind kind = DiskKind::unknown;
};

struct VolumeSize {
  std::uint64_t total_bytes = 0;
  std::uint64_t available_bytes = 0;
};
// Size of the file system mounted at a path (the system's own figures by default).
using VolumeSizer = std::function<std::optional<VolumeSize>(const std::string& mount)>;
std::optional<VolumeSize> volume_size(const std::string& mount);

// Mounted file systems backed by a block device (tmpfs and the like are not
// disks), one per device, in mount order.
std::vector<Disk> read_disks(const SysRoots& roots = {}, const VolumeSizer& sizer = volume_size);

// The operating system's long name (e.g. "Debian GNU/Linux 12 (bookworm)");
// never empty.
std::string os_long_name(const SysRoots& roots = {});

// The operating system's own name without its version ("Windows";
// "Debian GNU/Linux" from os-release); never empty.
std::string os_short_name(const SysRoots& roots = {});

// Whole seconds since the system started; nothing when unreadable.
std::optional<std::uint64_t> uptime_secs(const SysRoots& roots = {});

}  // namespace tarnel::platform
