#pragma once
// Where the graphics driver's query tool lives on Windows.
#include <optional>
#include <string>

namespace tarnel::platform {

// The SystemRoot folder (else "C:\\Windows") followed by "\\System32\\nvidia-smi.exe".
std::string windows_nvidia_smi_path(const std::optional<std::string>& system_root);

}  // namespace tarnel::platform
