/*
 * Turns the inventory script's JSON into labelled sections for a hardware details view: system,
 * processor, memory, GPU, display, storage, camera, audio and network, each built from text rows
 * and kept only when make_section returns one. build_hardware_details also rates the worst disk
 * health, copies driver issues and sets device flags. collect_hardware_details runs the script;
 * when it gives no parsable output, the same builder runs on a null Json for its defaults and the
 * sections come from read_system's readings instead. The size and clock helpers turn raw numbers
 * into display text.
 */
#include "inspect/hardware.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/mask_serial.h"
#include "core/runners.h"
#include "inspect/inventory_readings.h"
#include "json/lenient.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

using Rows = std::vector<std::optional<InventoryRow>>;

// Separator between the parts of a disk or network row; an empty part still leaves its separators
// around it.
constexpr const char* kDot = " \u00b7 ";

// Fixed-point text with the given number of decimals, rounding as printf does: fixed(3.6, 0) gives
// "4".
std::string fixed(double x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

using json::json_string_items;
using json::member_list;

// Copies the member so a missing one becomes a null Json, and the section builders never handle a
// null pointer.
Json object_at(const Json& root, const char* name) {
  const Json* m = json::member(root, name);
  return m ? *m : Json();
}

// Get-PhysicalDisk's enumerations, by the names PowerShell gives them.
constexpr json::EnumName kMediaTypes[] = {{0, "Unspecified"}, {3, "HDD"}, {4, "SSD"}, {5, "SCM"}};
constexpr json::EnumName kHealthStatuses[] = {{0, "Healthy"}, {1, "Warning"}, {2, "Unhealthy"}, {5, "Unknown"}};
constexpr json::EnumName kBusTypes[] = {
    {0, "Unknown"}, {1, "SCSI"},   {2, "ATAPI"}, {3, "ATA"},  {4, "1394"},     {5, "SSA"},
    {6, "Fibre Channel"}, {7, "USB"}, {8, "RAID"}, {9, "iSCSI"}, {10, "SAS"}, {11, "SATA"},
    {12, "SD"}, {13, "MMC"}, {14, "Virtual"}, {15, "File Backed Virtual"}, {16, "Storage Spaces"}, {17, "NVMe"}};

// An enumeration's name, or the member as text when the table has no name for it.
std::string enum_field_text(const Json& value, std::string_view member, std::span<const json::EnumName> names) {
  // member_enum_name maps a numeric code through the table, e.g. BusType 17 → "NVMe"; a code the
  // table lacks falls back to json_field_text of the member.
  return json::member_enum_name(value, member, names).value_or(json_field_text(value, member));
}

std::optional<InventoryRow> serial_row(const Json& bios) {
  std::string serial = json_field_text(bios, "SerialNumber");
  // An empty serial, or one holding the firmware filler marker, gives no row; any other is masked
  // before it is shown.
  if (serial.empty() || serial.find("O.E.M") != std::string::npos) return std::nullopt;
  return text_row("d.serial", core::mask_serial(serial));
}

// The caption with the build number in brackets; brackets only around a build number that is there.
std::optional<InventoryRow> os_row(const Json& os) {
  std::string caption = json_field_text(os, "Caption"), build = json_field_text(os, "BuildNumber");
  std::string_view number = text::trim(build);
  if (number.empty()) return text_row("d.os", caption);
  // Caption "Windows 11 Pro " with build 22631 gives "Windows 11 Pro (22631)"; without a build the
  // caption is used untrimmed.
  return text_row("d.os", std::string(text::trim(caption)) + " (" + std::string(number) + ")");
}

std::optional<InventorySection> system_section(const Json& root) {
  Json cs = object_at(root, "cs"), bios = object_at(root, "bios"), os = object_at(root, "os");
  // Manufacturer and model are joined with a space even when one of them is empty.
  return make_section(
      "system",
      {text_row("d.model", json_field_text(cs, "Manufacturer") + " " + json_field_text(cs, "Model")),
       text_row("d.family", json_field_text(cs, "SystemFamily")), serial_row(bios),
       os_row(os),
       text_row("d.firmware", json_field_text(bios, "SMBIOSBIOSVersion"))});
}

std::optional<InventorySection> cpu_section(const Json& root) {
  Json cpu = object_at(root, "cpu");
  std::string mhz = json_field_text(cpu, "MaxClockSpeed");
  return make_section(
      "cpu", {text_row("d.chip", json_field_text(cpu, "Name")),
              joined_row("d.cores", "fmt.coresThreads",
                         {json_field_text(cpu, "NumberOfCores"), json_field_text(cpu, "NumberOfLogicalProcessors")}),
              mhz.empty() ? std::nullopt : text_row("d.clock", clock_text(mhz))});
}

std::optional<InventorySection> memory_section(const Json& root) {
  auto ram = member_list(root, "ram");
  Rows rows;
  double bytes = 0;
  // Sums Capacity over every module that has one; a module without it adds nothing but still
  // counts as a stick.
  for (const auto& m : ram)
    if (auto c = json::member_number(m, "Capacity")) bytes += *c;
  if (bytes > 0) rows.push_back(text_row("d.ram", ram_size_text(bytes)));
  if (!ram.empty()) {
    std::string n = std::to_string(ram.size()), slots = json_field_text(root, "slots");
    // n counts listed modules; the two-value format is used only when the root's slots member has
    // text.
    rows.push_back(slots.empty() ? joined_row("d.ramSticks", "fmt.sticks", {n})
                                 : joined_row("d.ramSticks", "fmt.sticksSlots", {n, slots}));
    // Speed is read from the first module only.
    std::string speed = json_field_text(ram.front(), "Speed");
    if (!speed.empty()) rows.push_back(InventoryRow{"d.ramSpeed", speed + " MT/s", {}, std::nullopt});
  }
  return make_section("memory", std::move(rows));
}

std::optional<InventorySection> gpu_section(const Json& root) {
  Rows rows;
  for (const auto& g : member_list(root, "gpu")) {
    rows.push_back(text_row("d.gpu", json_field_text(g, "Name")));
    rows.push_back(text_row("d.gpuDriver", json_field_text(g, "DriverVersion")));
  }
  return make_section("gpu", std::move(rows));
}

std::optional<InventorySection> display_section(const Json& root) {
  Rows rows;
  for (const auto& g : member_list(root, "gpu")) {
    std::string w = json_field_text(g, "CurrentHorizontalResolution");
    // An adapter with no horizontal resolution gives no row.
    if (w.empty()) continue;
    std::string value = w + " \u00d7 " + json_field_text(g, "CurrentVerticalResolution");
    std::string hz = json_field_text(g, "CurrentRefreshRate");
    // 1920, 1080 and 144 give "1920 × 1080 @ 144 Hz"; without a refresh rate the "@" part is left
    // off.
    if (!hz.empty()) value += " @ " + hz + " Hz";
    rows.push_back(text_row("d.resolution", value));
  }
  for (const auto& m : json_string_items(root, "mon")) rows.push_back(text_row("d.monitor", m));
  return make_section("display", std::move(rows));
}

std::optional<InventorySection> storage_section(const Json& root) {
  Rows rows;
  for (const auto& d : member_list(root, "disk")) {
    auto size = json::member_number(d, "Size");
    rows.push_back(text_row("d.disk", json_field_text(d, "FriendlyName") + kDot +
                                          enum_field_text(d, "MediaType", kMediaTypes) + kDot +
                                          enum_field_text(d, "BusType", kBusTypes) + kDot +
                                          (size ? disk_size_text(*size) : "")));
    rows.push_back(text_row("d.smart", enum_field_text(d, "HealthStatus", kHealthStatuses)));
  }
  return make_section("storage", std::move(rows));
}

// Flattens each labelled list into rows under that label, in the order given.
std::optional<InventorySection> names_section(const char* id, std::vector<std::pair<const char*, std::vector<std::string>>> lists) {
  Rows rows;
  for (const auto& [key, names] : lists)
    for (const auto& n : names) rows.push_back(text_row(key, n));
  return make_section(id, std::move(rows));
}

std::optional<InventorySection> network_section(const Json& root) {
  Rows rows;
  for (const auto& a : member_list(root, "net"))
    rows.push_back(text_row("d.netAdapter", json_field_text(a, "InterfaceDescription") + kDot + json_field_text(a, "Status")));
  return make_section("network", std::move(rows));
}

// Higher rank is worse; "unknown" and "" both rank 0.
int health_rank(const std::string& word) {
  if (word == "ok") return 1;
  if (word == "warn") return 2;
  if (word == "fail") return 3;
  return 0;
}

void rate_disks(const Json& root, HardwareDetails& d) {
  // Starts at "unknown" and keeps the worst disk: Healthy, Warning and Unhealthy disks end as
  // "fail" with detail "Unhealthy"; unrecognised statuses map to rank 0 and never replace, so with
  // no disks, or only such, "unknown" remains and the detail is untouched.
  d.disk_health = "unknown";
  for (const auto& disk : member_list(root, "disk")) {
    std::string h = enum_field_text(disk, "HealthStatus", kHealthStatuses);
    const char* word = h == "Healthy" ? "ok" : h == "Warning" ? "warn" : h == "Unhealthy" ? "fail" : "";
    if (health_rank(word) > health_rank(d.disk_health)) {
      d.disk_health = word;
      d.disk_health_detail = h;
    }
  }
}

}  // namespace

std::string ram_size_text(double bytes) {
  double g = bytes / 1073741824.0;
  double r = std::round(g);
  if (std::fabs(g - r) < 0.15) return fixed(r, 0) + " GB";
  return fixed(g, 1) + " GB";
}

std::string disk_size_text(double bytes) {
  double d = bytes / 1e9;
  // Decimal units: 2000398934016 bytes → "2.00 TB"; 999,600,000,000 bytes is 999.6, under 1000, so
  // it rounds to "1000 GB".
  if (d >= 1000) return fixed(d / 1000, 2) + " TB";
  return fixed(std::round(d), 0) + " GB";
}

std::string clock_text(const std::string& mhz) {
  double v = 0;
  auto [p, ec] = std::from_chars(mhz.data(), mhz.data() + mhz.size(), v);
  // The whole string must parse as a number; "3600 MHz" or "" gives 0 and so "0.00 GHz", while
  // "3600" gives "3.60 GHz".
  if (ec != std::errc() || p != mhz.data() + mhz.size()) v = 0;
  return fixed(v / 1000, 2) + " GHz";
}

HardwareDetails build_hardware_details(const Json& root) {
  HardwareDetails d;
  auto cams = json_string_items(root, "cam");
  // Sections keep this fixed order; any that make_section did not return are skipped.
  for (auto s : {system_section(root), cpu_section(root), memory_section(root), gpu_section(root),
                 display_section(root), storage_section(root), names_section("camera", {{"d.camera", cams}}),
                 names_section("audio",
                               {{"d.mic", json_string_items(root, "mic")}, {"d.speaker", json_string_items(root, "spk")}}),
                 network_section(root)})
    if (s) d.sections.push_back(std::move(*s));
  rate_disks(root, d);
  // driver_issues is replaced only when the script sent a "bad" member.
  if (json::member(root, "bad")) d.driver_issues = json_string_items(root, "bad");
  d.has_camera = !cams.empty();
  // Set true whatever the mic and speaker lists hold; only the camera flag follows the script.
  d.has_mic = true;
  d.has_speaker = true;
  return d;
}

HardwareDetails collect_hardware_details(const DeviceInfoSources& sources) {
  auto out = core::run_hidden(core::kPowershell, core::powershell_long(kInventoryScript));
  std::optional<Json> root = out ? json::parse_output(*out) : std::nullopt;
  HardwareDetails d = build_hardware_details(root.value_or(Json()));
  // Without parsed output the builder has still set the disk-health defaults above; only the
  // sections are replaced, with those built from read_system.
  if (!root) d.sections = reading_sections(read_system(sources));
  return d;
}

void to_json(Json& j, const HardwareDetails& d) {
  j["sections"] = d.sections;
  j["disk_health"] = d.disk_health;
  j["disk_health_detail"] = d.disk_health_detail;
  j["driver_issues"] = d.driver_issues;
  j["has_camera"] = d.has_camera;
  j["has_mic"] = d.has_mic;
  j["has_speaker"] = d.has_speaker;
}

Json hardware_details() { return Json(collect_hardware_details()); }

Json hardware_details_fallback() { return Json(HardwareDetails{}); }

}  // namespace tarnel::inspect
