#pragma once
// Where the graphics driver's query tool (nvidia-smi) is found.
#include <string>

namespace tarnel::platform {

// The program to run: a full path on Windows, found on PATH here.
std::string nvidia_smi_program();

}  // namespace tarnel::platform
