#include "usb/volumes.h"

namespace tarnel::usb {

Json usb_list() { return Json::array(); }

}  // namespace tarnel::usb
