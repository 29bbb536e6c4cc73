#include "phones/cable.h"

namespace tarnel::phones {

Json cable_peek() { return Json::array(); }

Json phone_keys(const std::string&) { return Json::array(); }

Json phone_vibrate() { return false; }

}  // namespace tarnel::phones
