#include "inspect/cpuz.h"

#include <gtest/gtest.h>

#include "inspect/expect_members.h"
#include "json/reply_text.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using testing::FakePrograms;

TEST(CpuzOutput, ReadsEachPartByItsRules) {
  struct Case {
    const char* name;
    const char* output;
    const char* want;
  };
  const Case cases[] = {
      {"architecture 9", R"({"p":{"Architecture":9}})", R"({"arch":"x86_64"})"},
      {"architecture 12", R"({"p":{"Architecture":12}})", R"({"arch":"arm64"})"},
      {"architecture 5", R"({"p":{"Architecture":5}})", R"({"arch":"arm"})"},
      {"architecture 0", R"({"p":{"Architecture":0}})", R"({"arch":"x86"})"},
      {"architecture as text", R"({"p":{"Architecture":"9"}})", R"({"arch":"x86"})"},
      {"no processor", R"({"p":null})", R"({"arch":"x86","vendor":null,"cores":null})"},
      {"AMD maker", R"({"p":{"Manufacturer":" AuthenticAMD "}})", R"({"vendor":"AMD"})"},
      {"other maker trimmed", R"({"p":{"Manufacturer":"  Qualcomm "}})", R"({"vendor":"Qualcomm"})"},
      {"zero counts are none", R"({"p":{"NumberOfCores":0,"MaxClockSpeed":2.9e3,"L2CacheSize":-5}})",
       R"({"cores":null,"base_mhz":2900,"l2_kb":null})"},
      {"placeholder in any case",
       R"({"b":{"Manufacturer":"ASUS","Product":" DEFAULT String ","Version":"To be filled by O.E.M."}})",
       R"({"board_maker":"ASUS","board_model":null,"board_version":"To be filled by O.E.M."})"},
      {"one module as an object",
       R"({"m":{"SMBIOSMemoryType":34,"Manufacturer":"Kingston","ConfiguredClockSpeed":4800}})",
       R"({"ram_type":"DDR5","ram_maker":"Kingston","ram_speed":4800,"ram_slots_used":1})"},
      {"configured 0 falls back to speed",
       R"({"m":[{"SMBIOSMemoryType":20,"ConfiguredClockSpeed":0,"Speed":2400},{"SMBIOSMemoryType":26}]})",
       R"({"ram_type":null,"ram_speed":2400,"ram_slots_used":2})"},
      {"both speeds 0", R"({"m":[{"SMBIOSMemoryType":18,"ConfiguredClockSpeed":0,"Speed":0}]})",
       R"({"ram_type":"DDR","ram_speed":null})"},
      {"no modules", R"({"m":[]})", R"({"ram_type":null,"ram_maker":null,"ram_speed":null,"ram_slots_used":null})"},
      {"two arrays add up",
       R"({"a":[{"MaxCapacityEx":0,"MaxCapacity":33554432,"MemoryDevices":2},{"MaxCapacityEx":67108864,"MaxCapacity":1,"MemoryDevices":"2"}]})",
       R"({"ram_slots":2,"ram_max_gb":96})"},
      {"below one GiB is 0, not null", R"({"a":{"MaxCapacity":524288,"MemoryDevices":0}})",
       R"({"ram_max_gb":0,"ram_slots":null})"},
      {"no capacity", R"({"a":[{"MaxCapacityEx":0}]})", R"({"ram_max_gb":null})"},
      {"not an object", R"([1,2])",
       R"({"arch":"x86","vendor":null,"board_maker":null,"ram_slots_used":null,"ram_soldered":false})"},
      {"several marks and blanks", "\n \xEF\xBB\xBF\xEF\xBB\xBF{\"p\":{\"Architecture\":12}}", R"({"arch":"arm64"})"},
      {"not JSON", "Get-CimInstance : access denied", R"({"arch":"","vendor":null,"cores":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_members(Json(read_cpuz_output(c.output)), c.want);
  }
}

TEST(CpuzInfoCommand, RunsTheScriptAndWritesTheRecord) {
  FakePrograms fakes;
  fakes.respond_file("powershell", "Win32_PhysicalMemoryArray", "inspect/fixtures/cpuz/laptop.json");
  EXPECT_EQ(json::reply_text(cpuz_info()),
            R"({"arch":"x86_64","vendor":"Intel","p_cores":null,"e_cores":null,"cores":4,"threads":8,)"
            R"("base_mhz":1992,"max_mhz":null,"e_max_mhz":null,"l1d_kb":null,"l1i_kb":null,"l2_kb":1024,)"
            R"("e_l2_kb":null,"l3_kb":8192,"board_maker":"LENOVO","board_model":"20KHCTO1WW",)"
            R"("board_version":null,"ram_type":"DDR4","ram_maker":"Samsung","ram_speed":2400,"ram_slots":2,)"
            R"("ram_slots_used":2,"ram_max_gb":32,"ram_soldered":false})");
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 5u);
  EXPECT_EQ(calls[0][2], "Bypass");
}

TEST(CpuzInfoCommand, WithoutPowershell) {
  FakePrograms fakes;
  EXPECT_EQ(json::reply_text(cpuz_info()), json::reply_text(cpuz_info_fallback()));
  EXPECT_EQ(json::reply_text(cpuz_info_fallback()),
            R"({"arch":"","vendor":null,"p_cores":null,"e_cores":null,"cores":null,"threads":null,)"
            R"("base_mhz":null,"max_mhz":null,"e_max_mhz":null,"l1d_kb":null,"l1i_kb":null,"l2_kb":null,)"
            R"("e_l2_kb":null,"l3_kb":null,"board_maker":null,"board_model":null,"board_version":null,)"
            R"("ram_type":null,"ram_maker":null,"ram_speed":null,"ram_slots":null,"ram_slots_used":null,)"
            R"("ram_max_gb":null,"ram_soldered":false})");
}

}  // namespace
}  // namespace tarnel::inspect
