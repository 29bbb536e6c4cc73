#pragma once
// What run_child keeps of a child's standard output, on both systems.
#include <cstddef>
#include <string_view>

#include "platform/process.h"

namespace tarnel::platform {

// Appends what fits under `cap` and drops the rest; some dropped marks the
// output cut.
void keep_output(ChildOutput& output, std::string_view bytes, std::size_t cap);

}  // namespace tarnel::platform
