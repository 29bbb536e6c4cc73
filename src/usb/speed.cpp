#include "usb/speed.h"

namespace tarnel::usb {

void to_json(Json& j, const UsbSpeed& s) {
  j["write_mbs"] = s.write_mbs;
  j["read_mbs"] = s.read_mbs;
  j["error"] = s.error;
}

Json usb_speed(const std::string&) { return usb_speed_fallback(); }

Json usb_speed_fallback() { return Json(UsbSpeed{std::nullopt, std::nullopt, "io"}); }

}  // namespace tarnel::usb
