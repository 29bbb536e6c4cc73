#pragma once
#include <cstdint>
#include <string>

#include "json/json.h"

namespace tarnel::usb {

Json usb_stock_file();
Json usb_stock_add(const std::string& key, const std::string& header, const std::string& row);

}  // namespace tarnel::usb
