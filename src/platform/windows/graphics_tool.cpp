/*
 * Builds the path of nvidia-smi from SystemRoot, passing no value when the variable is unset or
 * empty and leaving that case to windows_nvidia_smi_path.
 */
#include "platform/graphics_tool.h"

#include <cstdlib>

#include "platform/windows_rules/nvidia_smi_path.h"

namespace tarnel::platform {

std::string nvidia_smi_program() {
  const char* root = std::getenv("SystemRoot");
  return windows_nvidia_smi_path(root && *root ? std::optional<std::string>(root) : std::nullopt);
}

}  // namespace tarnel::platform
