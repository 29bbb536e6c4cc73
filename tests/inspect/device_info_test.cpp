/*
 * Checks how the device record is built. It covers disk filtering, RAM and battery arithmetic and,
 * on non-Windows builds, collection from a temporary /proc, /sys, /etc and power-supply tree plus
 * faked powershell answers. The DeviceInfoCommand fixture fills that tree in SetUp and points
 * DeviceInfoSources at it, so collect_device_info and collect_hardware_details read only those
 * files, while FakePrograms decides which powershell queries answer. Expected JSON is compared as
 * the exact text json::reply_text renders, so member order and number format both matter.
 */
#include "inspect/device_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "inspect/hardware.h"
#include "json/reply_text.h"
#include "support/temp_tree.h"
#include "support/fake_programs.h"

namespace tarnel::inspect {
namespace {

using platform::Disk;
using platform::DiskKind;

TEST(KeepFixedDisks, SizeRemovableAndDuplicates) {
  // Each entry gives name, mount, two empty strings, total and available bytes, two flags and a
  // kind. Small, at exactly 16,000,000,000 bytes, is dropped while Edge, one byte more, is kept;
  // Stick, with both flags true, is dropped; /e repeats the name and total of /d and is dropped,
  // while /f shares only the name and stays.
  std::vector<Disk> disks = {
      {"Small", "/a", "", "", 16'000'000'000, 1, false, false, DiskKind::ssd},
      {"Edge", "/b", "", "", 16'000'000'001, 1, false, false, DiskKind::ssd},
      {"Stick", "/c", "", "", 64'000'000'000, 1, true, true, DiskKind::unknown},
      {"Data", "/d", "", "", 512'110'190'592, 250'049'999'999, false, false, DiskKind::hdd},
      {"Data", "/e", "", "", 512'110'190'592, 5, false, false, DiskKind::hdd},
      {"Data", "/f", "", "", 1'000'000'000'000, 0, false, false, DiskKind::unknown},
      {"bad\xff", "/g\xff", "", "", 20'000'000'000, 0, false, false, DiskKind::ssd},
  };
  auto kept = keep_fixed_disks(disks);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].mount, "/b");
  EXPECT_EQ(kept[1].mount, "/d") << "first of two with the same name and size";
  // Sizes are decimal gigabytes to one place: 512,110,190,592 bytes is 512.11 GB, shown as 512.1,
  // and 250,049,999,999 lands on 250.0, not 250.1.
  EXPECT_DOUBLE_EQ(kept[1].total_gb, 512.1);
  EXPECT_DOUBLE_EQ(kept[1].avail_gb, 250.0);
  EXPECT_EQ(kept[1].kind, "hdd");
  EXPECT_EQ(kept[2].mount, "/f");
  EXPECT_EQ(kept[2].kind, "unknown");
  // The invalid 0xFF byte in name and mount comes back as the UTF-8 replacement character, and the
  // entry is kept rather than dropped.
  EXPECT_EQ(kept[3].name, "bad\xef\xbf\xbd");
  EXPECT_EQ(kept[3].mount, "/g\xef\xbf\xbd");
}

TEST(RamGb, WholeGibibytes) {
  // Bytes are divided by 2^30 and rounded to whole GiB: 17,001,000,000 / 1,073,741,824 is about
  // 15.83, giving 16.0.
  EXPECT_DOUBLE_EQ(ram_gb(17'001'000'000), 16.0);
  EXPECT_DOUBLE_EQ(ram_gb(0), 0.0);
  EXPECT_DOUBLE_EQ(ram_gb(1'610'612'736), 2.0) << "1.5 GiB rounds away from zero";
}

TEST(BatteryGrade, HealthAndGradeThresholds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float design_j;
    float full_j;
    float health;  // NaN: none
    const char* grade;
  };
  // Health is full over design energy as a percentage, rounded to one decimal and capped at 100. A
  // zero design energy gives 100, and two zero energies give NaN. The grade reads the rounded
  // value: 80 and up is good, 70 up to 80 is worn, and below 70 or NaN is replace. So 79.96 grades
  // good while 79.94 grades worn.
  const Case cases[] = {
      {"80 percent", 180000, 144000, 80.0f, "good"},
      {"79.96 rounds up", 100 * 3600, 79.96f * 3600, 80.0f, "good"},
      {"79.94 rounds down", 100 * 3600, 79.94f * 3600, 79.9f, "worn"},
      {"exactly 70", 100 * 3600, 70 * 3600, 70.0f, "worn"},
      {"69.9", 100 * 3600, 69.9f * 3600, 69.9f, "replace"},
      {"above design", 100 * 3600, 120 * 3600, 100.0f, "good"},
      {"no design energy", 0, 50 * 3600, 100.0f, "good"},
      {"no energies", 0, 0, nan, "replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float h = battery_health_pct(c.design_j, c.full_j);
    if (std::isnan(c.health)) EXPECT_TRUE(std::isnan(h));
    else EXPECT_FLOAT_EQ(h, c.health);
    EXPECT_EQ(battery_grade(h), c.grade);
  }
}

TEST(DeviceBattery, ChargeAndWrittenForm) {
  platform::Battery b;
  b.design_energy_j = 180000;
  b.full_energy_j = 144000;
  b.energy_j = 200000;
  b.cycle_count = 312;
  // Watt-hours are joules over 3600, so 180000 J is 50 Wh. Charge is energy over full energy,
  // capped at 100 because 200000 exceeds 144000.
  EXPECT_EQ(json::reply_text(Json(device_battery(b))),
            R"({"health_pct":80.0,"cycles":312,"design_wh":50.0,"full_wh":40.0,"charge_pct":100.0,)"
            R"("os_reported_pct":null,"grade":"good"})");
  // A default Battery has zero energies and zero cycles, so health, cycles and charge render as
  // null, the watt-hours as 0.0 and the grade as replace.
  b = {};
  auto empty = device_battery(b);
  EXPECT_EQ(json::reply_text(Json(empty)),
            R"({"health_pct":null,"cycles":null,"design_wh":0.0,"full_wh":0.0,"charge_pct":null,)"
            R"("os_reported_pct":null,"grade":"replace"})");
  EXPECT_FLOAT_EQ(charge_pct(36000, 180000), 20.0f);
}

// A /proc and /sys tree stands in for the system: Linux's own.
#ifndef _WIN32
class DeviceInfoCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both processor entries share physical id 0 and core id 0, so the record counts two cores
    // while the inventory shows one core and two threads. Spaces around the first model name are
    // trimmed.
    tree.write("proc/cpuinfo",
               "processor\t: 0\nmodel name\t:   Intel(R) Core(TM) i7-1165G7 @ 2.80GHz  \nphysical id\t: 0\n"
               "core id\t\t: 0\n\nprocessor\t: 1\nmodel name\t: Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\n"
               "physical id\t: 0\ncore id\t\t: 0\n");
    // 16,602,540 kB times 1024 is 17,001,000,960 bytes, which rounds to 16 GiB.
    tree.write("proc/meminfo", "MemTotal: 16602540 kB\nMemAvailable: 1000 kB\n");
    tree.write("proc/self/mountinfo", "27 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n");
    tree.write("sys/devices/ata/block/sda/removable", "0\n");
    tree.write("sys/devices/ata/block/sda/queue/rotational", "0\n");
    tree.write("sys/devices/ata/block/sda/sda2/partition", "2\n");
    // The root mount's device 8:2 resolves through this link to partition sda2. Its parent sda has
    // removable and rotational both 0, so the disk is kept and reported as ssd.
    tree.link("sys/dev/block/8:2", "../../devices/ata/block/sda/sda2");
    tree.write("etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n");
    // These values give 10, 40 and 50 Wh, hence charge 25 and health 80. A cycle_count of 0
    // renders as null.
    for (auto [file, value] : {std::pair{"type", "Battery"}, {"status", "Discharging"}, {"voltage_now", "12000000"},
                               {"energy_now", "10000000"}, {"energy_full", "40000000"},
                               {"energy_full_design", "50000000"}, {"cycle_count", "0"}})
      tree.write(std::string("power/BAT0/") + file, std::string(value) + "\n");
    sources.roots = {tree / "proc", tree / "sys", tree / "etc", tree / "dev"};
    sources.sizer = [](const std::string&) {
      return std::optional<platform::VolumeSize>({512'110'190'592, 100'000'000'000});
    };
    sources.power_supply = tree / "power";
  }
  testing::TempTree tree;
  DeviceInfoSources sources;
};

TEST_F(DeviceInfoCommand, RecordFromEverySource) {
  testing::FakePrograms fakes;
  fakes.respond("powershell", "Manufacturer", "LENOVO 20XW\r\n");
  fakes.respond("powershell", "Win32_BIOS", "PF2ABCDE12\r\n");
  // os_name comes from NAME and os_version from PRETTY_NAME. The serial keeps its first four and
  // last three characters around four bullets.
  EXPECT_EQ(json::reply_text(Json(collect_device_info(sources))),
            R"x({"platform":"windows","model":"LENOVO 20XW","serial_masked":"PF2A••••E12","os_name":"Debian GNU/Linux",)x"
            R"x("os_version":"Debian GNU/Linux 12 (bookworm)","cpu":"Intel(R) Core(TM) i7-1165G7 @ 2.80GHz",)x"
            R"x("cores":2,"ram_gb":16.0,"disks":[{"name":"sda2","mount":"/","total_gb":512.1,"avail_gb":100.0,)x"
            R"x("kind":"ssd"}],"battery":{"health_pct":80.0,"cycles":null,"design_wh":50.0,"full_wh":40.0,)x"
            R"x("charge_pct":25.0,"os_reported_pct":null,"grade":"good"}})x");
}

TEST_F(DeviceInfoCommand, WithoutPowershellOrBattery) {
  testing::FakePrograms no_programs;
  // A power-supply directory that was never written gives a null battery. With no programs, the
  // model falls back to PC and the serial to null.
  sources.power_supply = tree / "none";
  auto j = Json(collect_device_info(sources));
  EXPECT_EQ(j["model"], "PC");
  EXPECT_TRUE(j["serial_masked"].is_null());
  EXPECT_TRUE(j["battery"].is_null());
  EXPECT_FALSE(j.contains("android"));
}

TEST_F(DeviceInfoCommand, PlaceholderSerialIsNull) {
  testing::FakePrograms fakes;
  // Placeholder matching ignores case, so this serial is dropped.
  fakes.respond("powershell", "Win32_BIOS", "to be filled by o.e.m.\r\n");
  EXPECT_TRUE(collect_device_info(sources).serial_masked == std::nullopt);
}

TEST_F(DeviceInfoCommand, FirmwareNamesTheMachineWhereNoQueryDoes) {
  struct Case {
    const char* maker;
    const char* product;
    const char* model;
  };
  // Vendor and product are joined with a space. A placeholder product is left off, and when
  // nothing usable remains the model is PC.
  const Case cases[] = {
      {"LENOVO\n", "20XWCTO1WW\n", "LENOVO 20XWCTO1WW"},
      {"System manufacturer\n", "To be filled by O.E.M.\n", "System manufacturer"},
      {"To be filled by O.E.M.\n", "To be filled by O.E.M.\n", "PC"},
      {"", "", "PC"},
  };
  testing::FakePrograms no_programs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    tree.write("sys/class/dmi/id/sys_vendor", c.maker);
    tree.write("sys/class/dmi/id/product_name", c.product);
    EXPECT_EQ(collect_device_info(sources).model, c.model);
  }
}

// Without the inventory script, the same readings give its first sections.
TEST_F(DeviceInfoCommand, InventorySectionsFromTheSameReadings) {
  tree.write("sys/class/dmi/id/sys_vendor", "LENOVO\n");
  tree.write("sys/class/dmi/id/product_name", "20XWCTO1WW\n");
  testing::FakePrograms no_programs;
  // With no powershell, the model, OS, CPU, RAM and disk rows all come from the tree. Disk health
  // stays unknown and has_camera false.
  EXPECT_EQ(json::reply_text(Json(collect_hardware_details(sources))),
            R"x({"sections":[{"id":"system","rows":[{"key":"d.model","value":"LENOVO 20XWCTO1WW"},)x"
            R"x({"key":"d.os","value":"Debian GNU/Linux 12 (bookworm)"}]},)x"
            R"x({"id":"cpu","rows":[{"key":"d.chip","value":"Intel(R) Core(TM) i7-1165G7 @ 2.80GHz"},)x"
            R"x({"key":"d.cores","value":"1 · 2","fmt":"fmt.coresThreads","args":["1","2"]}]},)x"
            R"x({"id":"memory","rows":[{"key":"d.ram","value":"16 GB"}]},)x"
            R"x({"id":"storage","rows":[{"key":"d.disk","value":"sda2 · SSD · 512 GB"}]}],)x"
            R"x("disk_health":"unknown","disk_health_detail":"","driver_issues":null,"has_camera":false,)x"
            R"x("has_mic":true,"has_speaker":true})x");

  // No firmware names and no core ids: those rows are left out, the rest stays.
  tree.write("sys/class/dmi/id/sys_vendor", "");
  tree.write("sys/class/dmi/id/product_name", "");
  // Without a core id line the cores row is omitted, just as the model row is without firmware
  // names.
  tree.write("proc/cpuinfo", "processor\t: 0\nmodel name\t: ARMv8 Processor\n");
  auto sections = Json(collect_hardware_details(sources))["sections"];
  EXPECT_EQ(sections[0].dump(), R"x({"id":"system","rows":[{"key":"d.os","value":"Debian GNU/Linux 12 (bookworm)"}]})x");
  EXPECT_EQ(sections[1].dump(), R"x({"id":"cpu","rows":[{"key":"d.chip","value":"ARMv8 Processor"}]})x");
}

#endif

TEST(DeviceInfoFallback, EmptyRecord) {
  // The fallback is an all-empty record: empty strings, zero counts, an empty disk list, and a
  // null serial and battery.
  EXPECT_EQ(json::reply_text(device_info_fallback()),
            R"({"platform":"","model":"","serial_masked":null,"os_name":"","os_version":"","cpu":"","cores":0,)"
            R"("ram_gb":0.0,"disks":[],"battery":null})");
}

}  // namespace
}  // namespace tarnel::inspect
