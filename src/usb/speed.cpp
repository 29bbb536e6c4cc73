#include "usb/speed.h"

namespace tarnel::usb {

Json usb_speed(const std::string&) { return usb_speed_fallback(); }

Json usb_speed_fallback() {
  Json out = Json::object();
  out["write_mbs"] = nullptr;
  out["read_mbs"] = nullptr;
  out["error"] = "io";
  return out;
}

}  // namespace tarnel::usb
