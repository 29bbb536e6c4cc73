/*
 * Tests read_win_extra_output, which turns the JSON printed by a PowerShell script into the extra
 * Windows record, and win_extra, which runs that script and returns the record or null. Each
 * expected object lists only the fields its case is about and is checked with expect_members. The
 * end-to-end test feeds a stored fixture through FakePrograms.
 */
#include "inspect/winextra.h"

#include <gtest/gtest.h>

#include "inspect/expect_members.h"
#include "json/reply_text.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using testing::FakePrograms;

// GPU memory comes from a qwMem entry whose DriverDesc equals the trimmed Name exactly, taking the
// first match (8589934592 bytes gives 8192). Otherwise it comes from AdapterRAM (1073741824 gives
// 1024). A difference in case or spacing counts as no match, and entries without DriverDesc are
// skipped. gpus may be one object instead of a list.
TEST(WinExtraOutput, ReadsEveryFieldByItsRule) {
  struct Case {
    const char* name;
    // The raw JSON from the script. Values may be missing, null, of the wrong type, or a single
    // item where a list is expected.
    const char* output;
    // An absent source gives null, but a real zero is usually kept, except for slots, refresh rate
    // and battery cycles, where 0 becomes null. Refresh rates of 1 and 0 also read as null. A
    // resolution needs both sides non-zero and is written with a multiplication sign.
    const char* want;
  };
  // Windows 11 means build 22000 or higher. ram_ok needs ramGb of at least 3.8 as a number,
  // disk_ok needs sysGb of at least 64, tpm2 needs a text naming 2.0, and uefi is read from
  // trimmed text in any case. The NVIDIA line splits at commas into trimmed name, temperature,
  // memory, clock, use and driver. A piece that cannot be read becomes null, -5 becomes 0, 99.9
  // becomes 99, and 1e10 caps at 4294967295. A battery with design 0, or one that is not an
  // object, is null.
  const Case cases[] = {
      {"registry memory wins over AdapterRAM",
       R"({"gpus":{"Name":" GPU A ","AdapterRAM":4294967296},"qwMem":[{"DriverDesc":"GPU A","Mem":8589934592},{"DriverDesc":"GPU A","Mem":1}]})",
       R"({"gpus":[{"name":"GPU A","vram_mb":8192}]})"},
      {"no match falls back to AdapterRAM",
       R"({"gpus":[{"Name":"GPU A","AdapterRAM":1073741824}],"qwMem":[{"DriverDesc":"gpu a","Mem":8589934592},{"DriverDesc":"GPU  A","Mem":1},{"Mem":5}]})",
       R"({"gpus":[{"vram_mb":1024}]})"},
      {"neither gives null, zero gives zero", R"({"gpus":[{"Name":"A"},{"Name":"B","AdapterRAM":0}]})",
       R"({"gpus":[{"vram_mb":null},{"vram_mb":0}]})"},
      {"negative AdapterRAM saturates to zero", R"({"gpus":[{"AdapterRAM":-1048576}]})",
       R"({"gpus":[{"name":"","vram_mb":0}]})"},
      {"refresh rates and resolution",
       R"({"gpus":[{"CurrentRefreshRate":1,"MaxRefreshRate":60,"CurrentHorizontalResolution":2560,"CurrentVerticalResolution":1440},{"CurrentRefreshRate":0,"CurrentHorizontalResolution":0,"CurrentVerticalResolution":1080},{"CurrentHorizontalResolution":1920}]})",
       "{\"gpus\":[{\"refresh_hz\":null,\"max_refresh_hz\":60,\"resolution\":\"2560 \u00D7 1440\"},"
       "{\"refresh_hz\":null,\"resolution\":null},{\"resolution\":null}]}"},
      {"memory modules",
       R"({"ram":[{"Capacity":8589934592,"Speed":0},{"Capacity":12884901887.9,"DeviceLocator":"  "}]})",
       R"({"ram":[{"slot":"","capacity_gb":8.0,"speed":0,"configured":null},{"slot":"","capacity_gb":12.0}]})"},
      {"missing capacity is 0", R"({"ram":[{}]})", R"({"ram":[{"capacity_gb":0.0,"maker":null}]})"},
      {"slots", R"({"slots":0})", R"({"ram_slots":null})"},
      {"slots as a sum", R"({"slots":4.0})", R"({"ram_slots":4})"},
      {"build 22000", R"({"build":22000})", R"({"os_build":22000,"win11":{"is_win11":true}})"},
      {"build 21999", R"({"build":21999})", R"({"win11":{"is_win11":false}})"},
      {"no build", R"({})", R"({"os_build":null,"os_name":"","cpu":"","win11":{"is_win11":false,"cpu_ok":null}})"},
      {"secure boot on", R"({"sb":1})", R"({"win11":{"secure_boot":true}})"},
      {"secure boot off", R"({"sb":0})", R"({"win11":{"secure_boot":false}})"},
      {"secure boot unreadable", R"({"sb":null})", R"({"win11":{"secure_boot":null}})"},
      {"firmware type", R"({"fw":" uefi "})", R"({"win11":{"uefi":true}})"},
      {"legacy firmware", R"({"fw":"Legacy"})", R"({"win11":{"uefi":false}})"},
      {"memory just enough", R"({"ramGb":3.8,"sysGb":64})", R"({"win11":{"ram_ok":true,"disk_ok":true}})"},
      {"memory short", R"({"ramGb":3.7,"sysGb":63})", R"({"win11":{"ram_ok":false,"disk_ok":false}})"},
      {"memory as text", R"({"ramGb":"16"})", R"({"win11":{"ram_ok":false,"disk_ok":false}})"},
      {"TPM list", R"({"tpm":["Trusted Platform Module 2.0"]})", R"({"win11":{"tpm2":true}})"},
      {"TPM one text", R"({"tpm":"Trusted Platform Module 2.0"})", R"({"win11":{"tpm2":true}})"},
      {"TPM 1.2 and none", R"({"tpm":["Trusted Platform Module 1.2",2.0]})", R"({"win11":{"tpm2":false}})"},
      {"TPM empty", R"({"tpm":[]})", R"({"win11":{"tpm2":false}})"},
      {"processor judged", R"({"cpu":"Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz"})", R"({"win11":{"cpu_ok":false}})"},
      {"battery without design", R"({"bat":{"design":0,"full":5}})", R"({"battery":null})"},
      {"battery without cycles", R"({"bat":{"design":50000,"cycles":0,"chem":" LiP "}})",
       R"({"battery":{"design_mwh":50000,"full_mwh":0,"cycles":null,"maker":null,"chemistry":"LiP"}})"},
      {"battery not an object", R"({"bat":"none"})", R"({"battery":null})"},
      {"NVIDIA line", R"({"nv":"NVIDIA GeForce RTX 3060,45,12288,210,3,546.33"})",
       R"({"nvidia":{"name":"NVIDIA GeForce RTX 3060","temp_c":45,"vram_mb":12288,"clock_mhz":210,"util_pct":3,"driver":"546.33"}})"},
      {"NVIDIA line with blanks", R"({"nv":" NVIDIA GeForce RTX 3060, 45, 12288, 210, 3, 546.33 "})",
       R"({"nvidia":{"name":"NVIDIA GeForce RTX 3060","temp_c":45,"vram_mb":12288,"clock_mhz":210,"util_pct":3,"driver":"546.33"}})"},
      {"NVIDIA name only", R"({"nv":"Quadro P1000"})",
       R"({"nvidia":{"name":"Quadro P1000","temp_c":null,"vram_mb":null,"clock_mhz":null,"util_pct":null,"driver":null}})"},
      {"NVIDIA unreadable pieces", R"({"nv":"T4,[N/A],-5,99.9,1e10,,extra"})",
       R"({"nvidia":{"temp_c":null,"vram_mb":0,"clock_mhz":99,"util_pct":4294967295,"driver":""}})"},
      {"NVIDIA blank", R"({"nv":"  "})", R"({"nvidia":null})"},
      {"texts trimmed or null", R"({"caption":" Windows 10 Home ","biosV":"","install":7,"plan":"Balanced"})",
       R"({"os_name":"Windows 10 Home","bios_version":null,"install_date":null,"power_plan":"Balanced"})"},
      {"not an object", R"(["x"])",
       R"({"gpus":[],"nvidia":null,"ram":[],"os_name":"","win11":{"is_win11":false,"tpm2":false,"secure_boot":null}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = read_win_extra_output(c.output);
    // Any JSON value parses to a record, even a list, which then yields the default fields.
    ASSERT_TRUE(got.has_value());
    expect_members(Json(*got), Json::parse(c.want));
  }
}

TEST(WinExtraOutput, MarksAreSkippedAndNonJsonIsNothing) {
  // Leading blanks, line ends and repeated marks before the JSON are skipped.
  EXPECT_TRUE(read_win_extra_output(" \r\n\xEF\xBB\xBF\xEF\xBB\xBF{\"caption\":\"W\"}"));
  EXPECT_FALSE(read_win_extra_output(""));
  // Error text from PowerShell is not JSON, so no record comes back.
  EXPECT_FALSE(read_win_extra_output("ConvertTo-Json : depth"));
}

TEST(WinExtraCommand, RunsTheScriptAndWritesTheRecord) {
  FakePrograms fakes;
  // The fixture is returned to the call whose arguments contain UEFISecureBootEnabled, which is
  // the script.
  fakes.respond_file("powershell", "UEFISecureBootEnabled", "inspect/fixtures/winextra/gaming_laptop.json");
  // The full record fixes the order of its members, and blank or missing fixture values come out
  // as null.
  EXPECT_EQ(
      json::reply_text(win_extra()),
      R"({"gpus":[{"name":"NVIDIA GeForce RTX 3060 Laptop GPU","vram_mb":6144,"driver":"31.0.15.4633",)"
      R"("driver_date":"2023-11-20","refresh_hz":144,"max_refresh_hz":165,"resolution":"2560 × 1440"},)"
      R"({"name":"Intel(R) UHD Graphics","vram_mb":1024,"driver":"31.0.101.2125","driver_date":null,)"
      R"("refresh_hz":null,"max_refresh_hz":null,"resolution":null}],)"
      R"("nvidia":{"name":"NVIDIA GeForce RTX 3060 Laptop GPU","temp_c":45,"vram_mb":6144,"clock_mhz":210,)"
      R"("util_pct":3,"driver":"546.33"},)"
      R"("ram":[{"slot":"DIMM 0","capacity_gb":16.0,"speed":3200,"configured":3200,"maker":"Samsung",)"
      R"("part":"M471A2K43EB1-CWE"}],"ram_slots":2,"os_name":"Microsoft Windows 11 Pro","os_build":22631,)"
      R"("install_date":"2023-04-02T09:15:44","bios_version":"FX506HM.316","bios_date":"2023-03-14",)"
      R"("bios_maker":"American Megatrends International, LLC.",)"
      R"("win11":{"is_win11":true,"tpm2":true,"secure_boot":true,"uefi":true,"cpu_ok":true,"ram_ok":true,"disk_ok":true},)"
      R"("battery":{"design_mwh":90000,"full_mwh":81234,"cycles":null,"maker":"ASUSTeK","chemistry":"LION"},)"
      R"("power_plan":"Balanced","cpu":"11th Gen Intel(R) Core(TM) i7-11800H @ 2.30GHz"})");
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  // Five arguments, with -Command in fourth place; the first three are not checked here.
  ASSERT_EQ(calls[0].size(), 5u);
  EXPECT_EQ(calls[0][3], "-Command");
}

TEST(WinExtraCommand, WithoutPowershellIsNull) {
  FakePrograms fakes;
  // With no PowerShell answer at all, the whole record is null rather than a record of defaults.
  EXPECT_EQ(json::reply_text(win_extra()), "null");
}

}  // namespace
}  // namespace tarnel::inspect
