#include <gtest/gtest.h>

#include "inspect/ids.h"
#include "json/lenient.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

// A flood from every script is cut at each field, not passed on whole.
TEST(ThisIds, EachFieldIsCappedWhateverTheScriptPrints) {
  testing::FakePrograms fakes;
  testing::FakePrograms::Behaviour flood;
  flood.flood_bytes = 1000000;
  fakes.respond("powershell", "", flood);
  Json ids = this_ids();
  ASSERT_TRUE(ids.is_object());
  // The flood is one character over and over, which no firmware gives as a real number.
  EXPECT_TRUE(ids["serial"].is_null());
  EXPECT_EQ(ids["model_number"], "");
  EXPECT_EQ(ids["wifi_mac"], "");
  EXPECT_EQ(full_serial().get<std::string>().size(), json::kMaxFieldBytes);
}

}  // namespace
}  // namespace tarnel::inspect
