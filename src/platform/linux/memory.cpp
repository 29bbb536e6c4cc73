/*
 * Reads memory, swap and uptime figures from /proc/meminfo and /proc/uptime. meminfo values are in
 * KiB and become bytes; only a missing MemTotal fails, and other missing figures fall back to an
 * estimate or zero.
 */
#include "json/text.h"
#include "platform/linux/proc_files.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

std::optional<Memory> read_memory(const SysRoots& roots) {
  // Kept per thread, so the buffer is reused across calls without being shared between threads.
  thread_local std::string text;
  if (!read_record_into((roots.proc / "meminfo").c_str(), text)) return std::nullopt;
  std::optional<std::uint64_t> total, available, free, buffers, cached, swap_total, swap_free;
  text::for_each_line(text, [&](std::string_view line) {
    auto f = fields(line);
    if (f.size() < 2) return;
    auto kib = to_u64(f[1]);
    if (!kib) return;
    std::uint64_t bytes = *kib * 1024;
    if (f[0] == "MemTotal:") total = bytes;
    else if (f[0] == "MemAvailable:") available = bytes;
    else if (f[0] == "MemFree:") free = bytes;
    else if (f[0] == "Buffers:") buffers = bytes;
    else if (f[0] == "Cached:") cached = bytes;
    else if (f[0] == "SwapTotal:") swap_total = bytes;
    else if (f[0] == "SwapFree:") swap_free = bytes;
  });
  if (!total) return std::nullopt;
  Memory m;
  m.total_bytes = *total;
  // Kernels before 3.14 have no MemAvailable.
  m.available_bytes = available ? *available : free.value_or(0) + buffers.value_or(0) + cached.value_or(0);
  // Clamped so that total minus available never wraps.
  if (m.available_bytes > m.total_bytes) m.available_bytes = m.total_bytes;
  m.swap_total_bytes = swap_total.value_or(0);
  // Without SwapFree, swap counts as all free, so used is 0; the comparison also keeps used from
  // wrapping.
  std::uint64_t sfree = swap_free.value_or(m.swap_total_bytes);
  m.swap_used_bytes = m.swap_total_bytes > sfree ? m.swap_total_bytes - sfree : 0;
  return m;
}

std::optional<std::uint64_t> uptime_secs(const SysRoots& roots) {
  auto line = read_line(roots.proc / "uptime");
  if (!line) return std::nullopt;
  auto f = fields(*line);
  if (f.empty()) return std::nullopt;
  // Example: "12345.67 890.12" gives "12345", so the seconds are truncated.
  auto whole = f[0].substr(0, f[0].find('.'));
  return to_u64(whole);
}

}  // namespace tarnel::platform
