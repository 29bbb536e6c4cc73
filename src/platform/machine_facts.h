#pragma once
// What the firmware's tables and the processor list tell of the machine
// where no management classes answer: on Linux /sys/class/dmi and
// /proc/cpuinfo. Windows learns the same through its inventory script.
#include <optional>
#include <string>

#include "platform/sysinfo.h"

namespace tarnel::platform {

struct MachineFacts {
  std::string maker;            // as the firmware names them, trimmed; empty when it does not
  std::string product;
  unsigned physical_cores = 0;  // 0 when the processor list does not say
};

// Nothing on Windows, whose inventory comes from its script alone.
std::optional<MachineFacts> machine_facts(const SysRoots& roots = {});

}  // namespace tarnel::platform
