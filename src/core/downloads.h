/*
 * Declares the save call, which answers with a JSON value.
 */
#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::core {

Json save_to_downloads(const std::string& name, const std::string& content);

}  // namespace tarnel::core
