/*
 * Checks that write_ids always writes all five keys in byte order, using empty strings and an
 * empty array for fields that were not set.
 */
#include "core/machine_ids.h"

#include <gtest/gtest.h>

#include "json/reply_text.h"

namespace tarnel::core {
namespace {

TEST(WriteIds, KeysInByteOrderAlwaysPresent) {
  MachineIds ids;
  ids.wifi_mac = "A4:C3:F0:1B:2C:EE";
  ids.serial = "SN1";
  ids.imei = {"350000000000001", "350000000000002"};
  auto j = write_ids(ids);
  ASSERT_TRUE(j);
  EXPECT_EQ(json::reply_text(Json(*j)),
            R"({"bt_mac":"","imei":["350000000000001","350000000000002"],"model_number":"","serial":"SN1",)"
            R"("wifi_mac":"A4:C3:F0:1B:2C:EE"})");
  EXPECT_EQ(json::reply_text(Json(*write_ids({}))),
            R"({"bt_mac":"","imei":[],"model_number":"","serial":"","wifi_mac":""})");
}

}  // namespace
}  // namespace tarnel::core
