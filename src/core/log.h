#pragma once
// One line on standard error saying why something failed, where nothing
// else would tell: the catch-alls, a poisoned state, a program that cannot start.
#include <string_view>

namespace tarnel::core {

// "tarnel: <where>: <what>"; safe from any thread.
void log_failure(std::string_view where, std::string_view what);

}  // namespace tarnel::core
