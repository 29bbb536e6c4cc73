/*
 * Describes the machine's logical processors: their model names come from /proc/cpuinfo, and their
 * count comes from the per-processor lines of /proc/stat, with the standard library's count as a
 * fallback.
 */
#include <thread>

#include "json/text.h"
#include "platform/linux/proc_files.h"
#include "platform/linux/proc_stat.h"
#include "platform/sysinfo.h"

namespace tarnel::platform {

using namespace linux_files;

std::vector<std::string> processor_brands(const SysRoots& roots) {
  std::vector<std::string> brands;
  auto text = read_text(roots.proc / "cpuinfo");
  if (!text) return brands;
  text::for_each_line(*text, [&](std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    auto key = line.substr(0, colon);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    auto value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // Each "processor" key opens a new entry, so a model name belongs to the processor listed
    // before it; a name seen before any processor is dropped, and a processor without one stays
    // empty.
    if (key == "processor") brands.emplace_back();
    else if (key == "model name" && !brands.empty()) brands.back() = std::string(value);
  });
  return brands;
}

unsigned logical_processor_count(const SysRoots& roots) {
  auto stat = read_cpu_stat(roots);
  if (stat && !stat->per.empty()) return static_cast<unsigned>(stat->per.size());
  // hardware_concurrency gives 0 when unknown, so at least 1 is reported.
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

}  // namespace tarnel::platform
