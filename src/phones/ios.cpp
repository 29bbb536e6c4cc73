#include "phones/ios.h"

namespace tarnel::phones {

Json ios_devices() { return Json::array(); }

}  // namespace tarnel::phones
