/*
 * Gives the name of the graphics query tool, with no folder.
 */
#include "platform/graphics_tool.h"

namespace tarnel::platform {

std::string nvidia_smi_program() { return "nvidia-smi"; }

}  // namespace tarnel::platform
