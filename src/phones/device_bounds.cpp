#include "phones/device_bounds.h"

#include "json/text.h"

namespace tarnel::phones {

std::string device_text(std::string_view raw) {
  // Every character that starts inside the limit ends within 4 bytes of it.
  return text::utf8_prefix(text::valid_utf8(raw.substr(0, kDeviceTextBytes + 4)), kDeviceTextBytes);
}

}  // namespace tarnel::phones
