#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::usb {

struct UsbSpeed {
  std::optional<double> write_mbs;
  std::optional<double> read_mbs;
  std::optional<std::string> error;
};
void to_json(Json& j, const UsbSpeed& speed);

Json usb_speed(const std::string& mount);
Json usb_speed_fallback();

}  // namespace tarnel::usb
