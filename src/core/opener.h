#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::core {

Json open_system(const std::string& target);
Json reveal_file(const std::string& path);

}  // namespace tarnel::core
