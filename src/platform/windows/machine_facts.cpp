/*
 * Machine facts are not gathered on Windows: machine_facts ignores its roots and always returns
 * nothing.
 */
#include "platform/machine_facts.h"

namespace tarnel::platform {

std::optional<MachineFacts> machine_facts(const SysRoots&) { return std::nullopt; }

}  // namespace tarnel::platform
