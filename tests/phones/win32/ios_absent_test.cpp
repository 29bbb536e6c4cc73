#include <gtest/gtest.h>

#include "json/reply_text.h"
#include "phones/ios.h"

namespace tarnel::phones {
namespace {

// Windows has no Apple device library: the list is the one record saying so.
TEST(IosDevicesOnWindows, AnswerTheNoUsbmuxdRecord) {
  Json list = ios_devices();
  EXPECT_EQ(json::reply_text(list),
            R"j([{"battery":null,"detail":"","ids":{"bt_mac":"","imei":[],"model_number":"","serial":"",)j"
            R"j("wifi_mac":""},"ios":"","model_name":"","name":"","product_type":"","serial_masked":null,)j"
            R"j("status":"no_usbmuxd","storage_free_gb":null,"storage_gb":null,"udid":""}])j");
}

}  // namespace
}  // namespace tarnel::phones
