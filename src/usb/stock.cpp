#include "usb/stock.h"

namespace tarnel::usb {

Json usb_stock_file() { return nullptr; }

Json usb_stock_add(const std::string&, const std::string&, const std::string&) { return nullptr; }

}  // namespace tarnel::usb
