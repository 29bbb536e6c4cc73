/*
 * Builds the driver query tool's full path from the Windows folder, with a default when that
 * folder is unknown.
 */
#include "platform/windows_rules/nvidia_smi_path.h"

namespace tarnel::platform {

std::string windows_nvidia_smi_path(const std::optional<std::string>& system_root) {
  return system_root.value_or("C:\\Windows") + "\\System32\\nvidia-smi.exe";
}

}  // namespace tarnel::platform
