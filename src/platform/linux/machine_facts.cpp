/*
 * Gathers the machine's vendor and product names from the DMI files in sysfs, and counts physical
 * cores from /proc/cpuinfo.
 */
#include "platform/machine_facts.h"

#include <set>
#include <utility>

#include "json/text.h"
#include "platform/linux/proc_files.h"

namespace tarnel::platform {

using namespace linux_files;

namespace {

std::string dmi_text(const SysRoots& roots, const char* name) {
  // An unreadable file gives an empty name, not a failure.
  return std::string(text::trim(read_line(roots.sys / "class" / "dmi" / "id" / name).value_or("")));
}

// Distinct (physical id, core id) pairs; a list without core ids says nothing.
unsigned physical_cores(const SysRoots& roots) {
  auto text = read_text(roots.proc / "cpuinfo");
  if (!text) return 0;
  std::set<std::pair<std::string, std::string>> cores;
  std::string package;
  text::for_each_line(*text, [&](std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string key(text::trim(line.substr(0, colon))), value(text::trim(line.substr(colon + 1)));
    // Each processor block restarts the package, so a core id with no physical id before it in its
    // block pairs with an empty package.
    if (key == "processor") package.clear();
    else if (key == "physical id") package = value;
    else if (key == "core id") cores.emplace(package, value);
  });
  // Example: two hyper-threads that both list physical id 0 and core id 3 count as one core.
  return static_cast<unsigned>(cores.size());
}

}  // namespace

std::optional<MachineFacts> machine_facts(const SysRoots& roots) {
  return MachineFacts{dmi_text(roots, "sys_vendor"), dmi_text(roots, "product_name"), physical_cores(roots)};
}

}  // namespace tarnel::platform
