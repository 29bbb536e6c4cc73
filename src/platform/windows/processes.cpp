/*
 * Builds the process list on each refresh from one system-wide snapshot of processes, read by a
 * native query into a byte buffer and walked entry by entry. CPU shares come from a ProcessUsage
 * kept across refreshes in Previous. refresh_over opens a round with begin, asks usage for each
 * process's accumulated user plus kernel time, and closes the round with complete.
 */
#include <windows.h>

#include <winternl.h>

#include <vector>

#include "platform/process_usage.h"
#include "platform/sysinfo.h"
#include "platform/windows/wide.h"

namespace tarnel::platform {
namespace {

// The whole table in one call; it grows between calls, so the size is asked anew.
std::vector<unsigned char> process_snapshot() {
  // Starts at 256 KiB. When the table is larger, the next attempt uses twice the larger of the
  // reported need and the current size: a need of 300000 bytes gives 600000. After eight failures
  // the snapshot is empty.
  std::vector<unsigned char> buffer(1u << 18);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    NTSTATUS rc = ::NtQuerySystemInformation(SystemProcessInformation, buffer.data(),
                                             static_cast<ULONG>(buffer.size()), &needed);
    if (rc >= 0) return buffer;
    buffer.resize((needed > buffer.size() ? needed : buffer.size()) * 2);
  }
  return {};
}

}  // namespace

// Held behind a pointer so the usage state moves with the table; the defaulted members below are
// defined here, where Previous is complete.
struct ProcessTable::Previous {
  ProcessUsage usage;
};

ProcessTable::ProcessTable(SysRoots roots) : roots_(std::move(roots)), previous_(std::make_unique<Previous>()) {}
ProcessTable::ProcessTable(ProcessTable&&) noexcept = default;
ProcessTable& ProcessTable::operator=(ProcessTable&&) noexcept = default;
ProcessTable::~ProcessTable() = default;

void ProcessTable::refresh_over(std::uint64_t total, unsigned processors) {
  auto& usage = previous_->usage;
  usage.begin(total, processors);
  processes_.clear();
  auto snapshot = process_snapshot();
  // A failed snapshot leaves the list empty.
  if (snapshot.empty()) return;
  for (std::size_t at = 0;;) {
    const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(snapshot.data() + at);
    // The id arrives as a handle-sized value and is narrowed to int.
    auto pid = static_cast<int>(reinterpret_cast<std::uintptr_t>(info->UniqueProcessId));
    // Process 0 is the processors' idle time, not a program.
    if (pid != 0) {
      ProcessInfo p;
      p.pid = pid;
      // ImageName.Length counts bytes, so it is divided by the wide character size.
      p.name = windows::narrow({info->ImageName.Buffer, info->ImageName.Length / sizeof(wchar_t)});
      p.resident_bytes = info->VirtualMemoryCounters.WorkingSetSize;
      p.cpu_pct = usage.usage(pid, static_cast<std::uint64_t>(info->UserTime.QuadPart + info->KernelTime.QuadPart));
      processes_.push_back(std::move(p));
    }
    // Entries are chained by byte offsets; zero marks the last one, and an entry whose header
    // would run past the buffer also ends the walk.
    if (info->NextEntryOffset == 0) break;
    at += info->NextEntryOffset;
    if (at + sizeof(SYSTEM_PROCESS_INFORMATION) > snapshot.size()) break;
  }
  usage.complete();
}

}  // namespace tarnel::platform
