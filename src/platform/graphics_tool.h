#pragma once
// Where the graphics driver's query tool (nvidia-smi) is found.
#include <optional>
#include <string>

namespace tarnel::platform {

// The program to run: a full path on Windows, found on PATH here.
std::string nvidia_smi_program();

// The Windows location: the SystemRoot folder (else "C:\Windows") followed
// by "\System32\nvidia-smi.exe".
std::string windows_nvidia_smi_path(const std::optional<std::string>& system_root);

}  // namespace tarnel::platform
