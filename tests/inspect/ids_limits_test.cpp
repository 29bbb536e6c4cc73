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
  std::string capped(json::kMaxFieldBytes, 'x');
  for (std::size_t i = 1; i < capped.size(); i += 2) capped[i] = 'y';
  EXPECT_EQ(ids["serial"], capped);
  EXPECT_EQ(ids["model_number"], capped);
  EXPECT_EQ(ids["wifi_mac"], "");
  EXPECT_EQ(full_serial().get<std::string>().size(), json::kMaxFieldBytes);
}

}  // namespace
}  // namespace tarnel::inspect
