#include "phones/android.h"

namespace tarnel::phones {

Json android_devices() { return Json::array(); }

}  // namespace tarnel::phones
