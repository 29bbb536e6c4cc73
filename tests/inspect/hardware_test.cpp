/*
 * Checks build_hardware_details, which turns the inventory script's JSON into sections of keyed
 * rows plus disk-health, driver-issue and camera, mic and speaker summaries. It also checks
 * hardware_details, which runs that script through powershell. Small helpers parse a case's JSON
 * and pick out rows by key or sections by id, so most tests are tables of input and expected row
 * value. The command tests fake powershell to check the exact rendered record and that a single
 * call is made. They also check that unusable output falls back to the same summary defaults.
 */
#include "inspect/hardware.h"

#include <gtest/gtest.h>

#include "core/runners.h"
#include "json/reply_text.h"
#include "platform/machine_facts.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using Strings = std::vector<std::string>;

// Parses the text first, so each case must be valid JSON.
HardwareDetails build(const char* json_text) { return build_hardware_details(Json::parse(json_text)); }

// Gathers matching rows from every section in order, so a key that appears twice is returned
// twice.
std::vector<InventoryRow> rows_of(const HardwareDetails& d, const std::string& key) {
  std::vector<InventoryRow> out;
  for (const auto& s : d.sections)
    for (const auto& r : s.rows)
      if (r.key == key) out.push_back(r);
  return out;
}

bool has_section(const HardwareDetails& d, const std::string& id) {
  for (const auto& s : d.sections)
    if (s.id == id) return true;
  return false;
}

TEST(InventoryRows, ValuesOfSingleRows) {
  struct Case {
    const char* json;
    const char* key;
    const char* value;  // nullptr: no row
  };
  // Serials are trimmed, numbers are turned to text, and the result is masked to the first four
  // and last three characters. Unlike serial_from, Default string still yields a row here. The OS
  // row puts BuildNumber in parentheses after Caption, and either part can stand alone.
  // MaxClockSpeed is in MHz and shown in GHz to two places, so 2904 gives 2.90, while a non-number
  // gives 0.00.
  const Case cases[] = {
      {R"({"bios":{"SerialNumber":"To be filled by O.E.M."}})", "d.serial", nullptr},
      {R"({"bios":{"SerialNumber":"Default string"}})", "d.serial", "Defa••••ing"},
      {R"({"bios":{"SerialNumber":"  ABCDEFGH12 "}})", "d.serial", "ABCD••••H12"},
      {R"({"bios":{"SerialNumber":""}})", "d.serial", nullptr},
      {R"({"bios":{"SerialNumber":12345678}})", "d.serial", "1234••••678"},
      {R"({"cs":{"Model":"XPS 13"}})", "d.model", "XPS 13"},
      {R"({"cs":{"Manufacturer":" ","Model":null}})", "d.model", nullptr},
      {"{}", "d.os", nullptr},
      {R"({"os":{"Caption":" ","BuildNumber":""}})", "d.os", nullptr},
      {R"({"os":{"Caption":"Microsoft Windows 11 Pro","BuildNumber":null}})", "d.os", "Microsoft Windows 11 Pro"},
      {R"({"os":{"BuildNumber":"22631"}})", "d.os", "(22631)"},
      {R"({"os":{"Caption":"Microsoft Windows 11 Pro","BuildNumber":"22631"}})", "d.os",
       "Microsoft Windows 11 Pro (22631)"},
      {R"({"cpu":{"MaxClockSpeed":3600}})", "d.clock", "3.60 GHz"},
      {R"({"cpu":{"MaxClockSpeed":2904}})", "d.clock", "2.90 GHz"},
      {R"({"cpu":{"MaxClockSpeed":"fast"}})", "d.clock", "0.00 GHz"},
      {R"({"cpu":{"Name":"x"}})", "d.clock", nullptr},
      {R"({"ram":[{"Capacity":8589934592},{"Capacity":8589934592}]})", "d.ram", "16 GB"},
      {R"({"ram":[{"Capacity":16750000000}]})", "d.ram", "15.6 GB"},
      {R"({"ram":[{"Capacity":8482560000}]})", "d.ram", "8 GB"},
      {R"({"ram":[{"Capacity":"8589934592"}]})", "d.ram", nullptr},
      {R"({"ram":[{"Speed":3200}]})", "d.ramSpeed", "3200 MT/s"},
      {R"({"disk":{"FriendlyName":"A","MediaType":"SSD","BusType":"NVMe","Size":999999999999}})", "d.disk",
       "A · SSD · NVMe · 1000 GB"},
      {R"({"disk":[{"FriendlyName":"B","MediaType":"HDD","BusType":"SATA","Size":1000000000000}]})", "d.disk",
       "B · HDD · SATA · 1.00 TB"},
      {R"({"disk":[{}]})", "d.disk", "·  ·  ·"},
      // Windows PowerShell 5.1 prints the disk's enumerations as numbers.
      {R"({"disk":{"FriendlyName":"N","MediaType":4,"BusType":17,"Size":512110190592}})", "d.disk",
       "N · SSD · NVMe · 512 GB"},
      {R"({"disk":{"FriendlyName":"H","MediaType":3,"BusType":11}})", "d.disk", "H · HDD · SATA ·"},
      {R"({"disk":{"FriendlyName":"P","MediaType":5,"BusType":7}})", "d.disk", "P · SCM · USB ·"},
      {R"({"disk":{"FriendlyName":"U","MediaType":0,"BusType":0}})", "d.disk", "U · Unspecified · Unknown ·"},
      {R"({"disk":{"FriendlyName":"X","MediaType":9,"BusType":99}})", "d.disk", "X · 9 · 99 ·"},
      {R"({"disk":{"HealthStatus":0}})", "d.smart", "Healthy"},
      {R"({"disk":{"HealthStatus":1}})", "d.smart", "Warning"},
      {R"({"disk":{"HealthStatus":2}})", "d.smart", "Unhealthy"},
      {R"({"disk":{"HealthStatus":5}})", "d.smart", "Unknown"},
      {R"({"disk":{"HealthStatus":"Warning"}})", "d.smart", "Warning"},
      {R"({"net":[{}]})", "d.netAdapter", "·"},
      {R"({"net":{"InterfaceDescription":"Realtek PCIe GbE","Status":"Disconnected"}})", "d.netAdapter",
       "Realtek PCIe GbE · Disconnected"},
      {R"({"gpu":{"Name":"RTX","CurrentHorizontalResolution":2560,"CurrentVerticalResolution":1440,)"
       R"("CurrentRefreshRate":165}})",
       "d.resolution", "2560 × 1440 @ 165 Hz"},
      {R"({"gpu":[{"CurrentHorizontalResolution":1920,"CurrentVerticalResolution":1080}]})", "d.resolution",
       "1920 × 1080"},
      {R"({"gpu":[{"Name":"Basic Display"}]})", "d.resolution", nullptr},
      {R"({"gpu":[{"Name":"Basic Display"}]})", "d.gpu", "Basic Display"},
      {R"({"cam":"Integrated Camera"})", "d.camera", "Integrated Camera"},
  };
  // RAM capacities are summed: two 8,589,934,592-byte sticks make exactly 16 GB, while a capacity
  // given as a string gives no row. Disk sizes use decimal units, so 999,999,999,999 bytes shows
  // as 1000 GB and 10^12 as 1.00 TB. Media and bus codes with no name pass through as digits.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " of " + c.json);
    auto rows = rows_of(build(c.json), c.key);
    // A null expected value means the key must give no row at all, not an empty one.
    if (!c.value) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    // Each case yields at most one row of its key.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, c.value);
  }
}

TEST(InventoryRows, JoinedRowsCarryFormatAndArguments) {
  struct Case {
    const char* json;
    const char* key;
    const char* value;
    const char* fmt;
    Strings args;
  };
  // A joined row's value is its arguments joined by a spaced middle dot, and fmt names the
  // template. A missing thread count leaves an empty second argument, and a null slot count
  // switches to fmt.sticks with one argument. A single ram object counts as one stick, and a
  // non-numeric slots value passes through as text.
  const Case cases[] = {
      {R"({"cpu":{"NumberOfCores":4,"NumberOfLogicalProcessors":8}})", "d.cores", "4 · 8", "fmt.coresThreads",
       {"4", "8"}},
      {R"({"cpu":{"NumberOfCores":4}})", "d.cores", "4 · ", "fmt.coresThreads", {"4", ""}},
      {R"({"ram":[{},{}],"slots":4})", "d.ramSticks", "2 · 4", "fmt.sticksSlots", {"2", "4"}},
      {R"({"ram":[{},{}],"slots":null})", "d.ramSticks", "2", "fmt.sticks", {"2"}},
      {R"({"ram":{"Capacity":1},"slots":"x"})", "d.ramSticks", "1 · x", "fmt.sticksSlots", {"1", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto rows = rows_of(build(c.json), c.key);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, c.value);
    EXPECT_EQ(rows[0].fmt, c.fmt);
    EXPECT_EQ(rows[0].args, c.args);
  }
  // A blank core count gives no row rather than an empty argument.
  EXPECT_TRUE(rows_of(build(R"({"cpu":{"NumberOfCores":" "}})"), "d.cores").empty());
}

TEST(InventoryRows, SectionsAndPresence) {
  // A section appears only when it has rows, but the presence flags do not need rows. A blank
  // camera name gives no row yet still sets has_camera, and an empty mic list or a null speaker
  // list leaves those flags true.
  auto no_ram = build(R"({"ram":[],"cam":[" "],"mic":[],"spk":null})");
  EXPECT_FALSE(has_section(no_ram, "memory"));
  EXPECT_FALSE(has_section(no_ram, "camera")) << "blank names give no rows";
  EXPECT_FALSE(has_section(no_ram, "audio"));
  EXPECT_TRUE(no_ram.has_camera) << "any listed camera counts";
  EXPECT_TRUE(no_ram.has_mic);
  EXPECT_TRUE(no_ram.has_speaker);

  auto display = build(R"({"gpu":{"Name":"A","CurrentHorizontalResolution":1920,"CurrentVerticalResolution":1080},)"
                       R"("mon":["LEN 40BA",7]})");
  EXPECT_FALSE(has_section(display, "system")) << "a system without one value has no rows, so no section";
  // Only gpu and display sections remain. Of the two monitor entries, only the string yields a
  // row, so display holds resolution plus one monitor.
  ASSERT_EQ(display.sections.size(), 2u);
  EXPECT_EQ(display.sections[1].id, "display");
  ASSERT_EQ(display.sections[1].rows.size(), 2u);
  EXPECT_EQ(display.sections[1].rows[0].key, "d.resolution");
  EXPECT_EQ(display.sections[1].rows[1].value, "LEN 40BA");
}

TEST(InventoryRows, DriverListOnlyWhenTheDeviceQueryAnswered) {
  using Issues = std::optional<Strings>;
  // driver_issues is null unless the bad member is present and non-null. A single string becomes a
  // one-item list, and an empty array an empty list.
  const std::pair<const char*, Issues> cases[] = {
      {R"({"bad":[]})", Strings{}},
      {R"({"bad":"Camera"})", Strings{"Camera"}},
      {R"({"bad":null})", std::nullopt},
      {R"({"cs":{"Model":"X"}})", std::nullopt},
  };
  for (const auto& [json, want] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(build(json).driver_issues, want);
  }
}

TEST(InventoryRows, WorstDiskHealthDecides) {
  struct Case {
    const char* disks;
    const char* health;
    const char* detail;
  };
  // The worst recognised status decides: any Unhealthy gives fail, else any Warning gives warn,
  // else any Healthy gives ok. Names match case-sensitively, and unrecognised names or codes are
  // ignored. So lowercase healthy, or codes 5 and 7 alone, give unknown with an empty detail.
  const Case cases[] = {
      {R"([{"HealthStatus":"Healthy"},{"HealthStatus":"Warning"}])", "warn", "Warning"},
      {R"([{"HealthStatus":"Unhealthy"},{"HealthStatus":"Healthy"}])", "fail", "Unhealthy"},
      {R"({"HealthStatus":"healthy"})", "unknown", ""},
      {R"([{"HealthStatus":"Healthy"},{"HealthStatus":"Lost"}])", "ok", "Healthy"},
      {R"([])", "unknown", ""},
      {R"([{"HealthStatus":0},{"HealthStatus":1}])", "warn", "Warning"},
      {R"([{"HealthStatus":2},{"HealthStatus":"Healthy"}])", "fail", "Unhealthy"},
      {R"([{"HealthStatus":0}])", "ok", "Healthy"},
      {R"([{"HealthStatus":5},{"HealthStatus":7}])", "unknown", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.disks);
    // Wrapping the value under disk lets both an array and a single object be tried.
    auto d = build_hardware_details(Json{{"disk", Json::parse(c.disks)}});
    EXPECT_EQ(d.disk_health, c.health);
    EXPECT_EQ(d.disk_health_detail, c.detail);
  }
}

TEST(HardwareDetailsCommand, ThroughPowershell) {
  testing::FakePrograms fakes;
  fakes.respond_file("powershell", "Get-PhysicalDisk", "inspect/fixtures/inventory_output.json");
  EXPECT_EQ(
      json::reply_text(hardware_details()),
      R"x({"sections":[{"id":"system","rows":[{"key":"d.model","value":"LENOVO 20XW004GUS"},)x"
      R"x({"key":"d.family","value":"ThinkPad X1 Carbon Gen 9"},{"key":"d.serial","value":"PF2A••••E12"},)x"
      R"x({"key":"d.os","value":"Microsoft Windows 11 Pro (22631)"},{"key":"d.firmware","value":"N32ET75W (1.51 )"}]},)x"
      R"x({"id":"cpu","rows":[{"key":"d.chip","value":"11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz"},)x"
      R"x({"key":"d.cores","value":"4 · 8","fmt":"fmt.coresThreads","args":["4","8"]},)x"
      R"x({"key":"d.clock","value":"2.80 GHz"}]},)x"
      R"x({"id":"memory","rows":[{"key":"d.ram","value":"16 GB"},)x"
      R"x({"key":"d.ramSticks","value":"2 · 2","fmt":"fmt.sticksSlots","args":["2","2"]},)x"
      R"x({"key":"d.ramSpeed","value":"4267 MT/s"}]},)x"
      R"x({"id":"gpu","rows":[{"key":"d.gpu","value":"Intel(R) Iris(R) Xe Graphics"},)x"
      R"x({"key":"d.gpuDriver","value":"31.0.101.4255"}]},)x"
      R"x({"id":"display","rows":[{"key":"d.resolution","value":"1920 × 1200 @ 60 Hz"},)x"
      R"x({"key":"d.monitor","value":"LEN 40BA"}]},)x"
      R"x({"id":"storage","rows":[{"key":"d.disk","value":"SAMSUNG MZVLB512HBJQ-000L7 · SSD · NVMe · 512 GB"},)x"
      R"x({"key":"d.smart","value":"Healthy"}]},)x"
      R"x({"id":"camera","rows":[{"key":"d.camera","value":"Integrated Camera"}]},)x"
      R"x({"id":"audio","rows":[{"key":"d.mic","value":"Microphone Array (Realtek(R) Audio)"},)x"
      R"x({"key":"d.speaker","value":"Speakers (Realtek(R) Audio)"},)x"
      R"x({"key":"d.speaker","value":"Headphones (Realtek(R) Audio)"}]},)x"
      R"x({"id":"network","rows":[{"key":"d.netAdapter","value":"Intel(R) Wi-Fi 6 AX201 160MHz · Up"}]}],)x"
      R"x("disk_health":"ok","disk_health_detail":"Healthy",)x"
      R"x("driver_issues":["PCI Data Acquisition and Signal Processing Controller"],)x"
      R"x("has_camera":true,"has_mic":true,"has_speaker":true})x");
  // The whole inventory comes from one powershell run of the long-script form, which has five
  // arguments.
  auto calls = fakes.calls("powershell");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], core::powershell_long(kInventoryScript));
  EXPECT_EQ(calls[0].size(), 5u);
}

// The sections without output are Windows' none, or what Linux's own
// readings give (device_info_test.cpp).
std::string without_sections(Json record) {
  // Sections are checked only when machine_facts gives nothing, and then they must be empty.
  // Either way they are erased, so the rest of the record compares the same on every host.
  if (!platform::machine_facts()) {
    EXPECT_EQ(record["sections"], Json::array());
  }
  record.erase("sections");
  return json::reply_text(record);
}

TEST(HardwareDetailsCommand, NoUsableOutput) {
  // With no usable output the summaries keep their defaults: unknown disk health, a null driver
  // list and no camera, yet mic and speaker stay true.
  const char* expected =
      R"x({"disk_health":"unknown",)x"
      R"x("disk_health_detail":"","driver_issues":null,"has_camera":false,"has_mic":true,"has_speaker":true})x";
  {
    testing::FakePrograms no_programs;
    EXPECT_EQ(without_sections(hardware_details()), expected);
  }
  // Text that is not JSON and a JSON array both count as no usable output.
  for (const char* output : {"not json", "[1,2]"}) {
    SCOPED_TRACE(output);
    testing::FakePrograms fakes;
    fakes.respond("powershell", "Get-PhysicalDisk", output);
    EXPECT_EQ(without_sections(hardware_details()), expected);
  }
  {
    // The runner drops a byte-order mark before the reader sees the output.
    testing::FakePrograms fakes;
    fakes.respond("powershell", "Get-PhysicalDisk", "\xef\xbb\xbf{\"cs\":{\"Model\":\"X\"}}");
    EXPECT_EQ(json::reply_text(hardware_details()),
              R"x({"sections":[{"id":"system","rows":[{"key":"d.model","value":"X"}]}],)x"
              R"x("disk_health":"unknown","disk_health_detail":"","driver_issues":null,"has_camera":false,)x"
              R"x("has_mic":true,"has_speaker":true})x");
  }
  // The fallback differs from those defaults: disk health is empty, and mic and speaker are false.
  EXPECT_EQ(json::reply_text(hardware_details_fallback()),
            R"({"sections":[],"disk_health":"","disk_health_detail":"","driver_issues":null,"has_camera":false,)"
            R"("has_mic":false,"has_speaker":false})");
}

}  // namespace
}  // namespace tarnel::inspect
