/*
 * Gathers processor, board and memory details with one PowerShell query and maps its JSON into a
 * CpuzInfo. The script prints one object: p and b hold the first processor and board, and a and m
 * hold the memory arrays and modules. read_parsed reads each part through small field readers that
 * turn missing, zero or placeholder values into nothing. A query without output, or with
 * unreadable JSON, yields a default CpuzInfo, and to_json writes fixed values for the fields this
 * query never reads.
 */
#include "inspect/cpuz.h"

#include "core/runners.h"
#include "json/lenient.h"
#include "json/numbers.h"
#include "json/text.h"

namespace tarnel::inspect {

// @() keeps a and m as arrays even when only one memory array or one module is found.
const std::string kCpuzScript = R"PS(
$o=[ordered]@{}
$o.p=Get-CimInstance Win32_Processor | Select-Object -First 1 Name,Manufacturer,MaxClockSpeed,L2CacheSize,L3CacheSize,NumberOfCores,NumberOfLogicalProcessors,Architecture
$o.b=Get-CimInstance Win32_BaseBoard | Select-Object -First 1 Manufacturer,Product,Version
$o.a=@(Get-CimInstance Win32_PhysicalMemoryArray | Select-Object MaxCapacityEx,MaxCapacity,MemoryDevices)
$o.m=@(Get-CimInstance Win32_PhysicalMemory | Select-Object ConfiguredClockSpeed,Speed,SMBIOSMemoryType,Manufacturer)
$o | ConvertTo-Json -Depth 4 -Compress
)PS";

namespace {

constexpr std::uint64_t kLimitSecs = 30;

// Firmware that leaves a field unset often says "default string".
std::optional<std::string> text_field(const Json& object, std::string_view key) {
  auto t = json::member_trimmed(object, key);
  // The text is compared after trimming and without regard to ASCII case, so "Default String" is
  // dropped too.
  if (!t || text::iequals_ascii(*t, "default string")) return std::nullopt;
  return t;
}

std::optional<std::uint64_t> number(const Json& object, std::string_view key) {
  return json::member_saturating_u64(object, key);
}

std::optional<std::uint32_t> nonzero32(std::optional<std::uint64_t> v) {
  if (!v || *v == 0) return std::nullopt;
  // Every reader that goes through here treats zero as unknown.
  return static_cast<std::uint32_t>(*v);
}

std::string arch_name(std::optional<std::uint64_t> architecture) {
  // A missing Architecture reads as 0 and, like any unlisted code, is named x86.
  switch (architecture.value_or(0)) {
    case 5: return "arm";
    case 9: return "x86_64";
    case 12: return "arm64";
    default: return "x86";
  }
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never searched again.
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::optional<std::string> vendor_name(const Json& processor) {
  auto v = text_field(processor, "Manufacturer");
  if (!v) return std::nullopt;
  replace_all(*v, "GenuineIntel", "Intel");
  replace_all(*v, "AuthenticAMD", "AMD");
  return v;
}

std::optional<std::string> memory_type(std::optional<std::uint64_t> smbios_type) {
  switch (smbios_type.value_or(0)) {
    case 18: return "DDR";
    case 19: return "DDR2";
    case 24: return "DDR3";
    case 26: return "DDR4";
    case 28: return "LPDDR2";
    case 29: return "LPDDR3";
    case 30: return "LPDDR4";
    case 34: return "DDR5";
    case 35: return "LPDDR5";
    default: return std::nullopt;
  }
}

std::uint64_t array_capacity_kb(const Json& array) {
  auto ex = number(array, "MaxCapacityEx");
  // MaxCapacityEx is used when present and not zero; otherwise MaxCapacity is used, else 0.
  if (ex && *ex != 0) return *ex;
  return number(array, "MaxCapacity").value_or(0);
}

void read_memory_arrays(const std::vector<Json>& arrays, CpuzInfo& info) {
  std::uint64_t capacity_kb = 0, slots = 0;
  for (const Json& a : arrays) {
    capacity_kb += array_capacity_kb(a);
    slots += number(a, "MemoryDevices").value_or(0);
  }
  info.ram_slots = nonzero32(slots);
  // Shifting kilobytes right by 20 gives whole gigabytes, rounded down: 67108864 KB is 64 and
  // 33554431 KB is 31.
  if (capacity_kb != 0) info.ram_max_gb = static_cast<std::uint32_t>(capacity_kb >> 20);
}

void read_modules(const std::vector<Json>& modules, CpuzInfo& info) {
  if (modules.empty()) return;
  const Json& first = modules.front();
  // Type, maker and speed come from the first module alone, while the used-slot count is the
  // number of module entries.
  info.ram_type = memory_type(number(first, "SMBIOSMemoryType"));
  info.ram_maker = text_field(first, "Manufacturer");
  info.ram_speed = nonzero32(number(first, "ConfiguredClockSpeed"));
  // ConfiguredClockSpeed is preferred; a missing or zero value falls back to Speed.
  if (!info.ram_speed) info.ram_speed = nonzero32(number(first, "Speed"));
  info.ram_slots_used = static_cast<std::uint32_t>(modules.size());
}

CpuzInfo read_parsed(const Json& value) {
  // A missing p or b is read as a null value, so the same field readers run on it instead of being
  // skipped.
  Json none;
  const Json* p = json::member(value, "p");
  const Json* b = json::member(value, "b");
  const Json& processor = p ? *p : none;
  const Json& board = b ? *b : none;

  CpuzInfo info;
  info.arch = arch_name(number(processor, "Architecture"));
  info.vendor = vendor_name(processor);
  info.cores = nonzero32(number(processor, "NumberOfCores"));
  info.threads = nonzero32(number(processor, "NumberOfLogicalProcessors"));
  info.base_mhz = nonzero32(number(processor, "MaxClockSpeed"));
  info.l2_kb = nonzero32(number(processor, "L2CacheSize"));
  info.l3_kb = nonzero32(number(processor, "L3CacheSize"));
  info.board_maker = text_field(board, "Manufacturer");
  info.board_model = text_field(board, "Product");
  info.board_version = text_field(board, "Version");
  read_memory_arrays(json::member_list(value, "a"), info);
  read_modules(json::member_list(value, "m"), info);
  return info;
}

}  // namespace

void to_json(Json& j, const CpuzInfo& i) {
  j["arch"] = i.arch;
  j["vendor"] = i.vendor;
  // Fields this query does not read are written as null, and ram_soldered is always written as
  // false.
  j["p_cores"] = nullptr;
  j["e_cores"] = nullptr;
  j["cores"] = i.cores;
  j["threads"] = i.threads;
  j["base_mhz"] = i.base_mhz;
  j["max_mhz"] = nullptr;
  j["e_max_mhz"] = nullptr;
  j["l1d_kb"] = nullptr;
  j["l1i_kb"] = nullptr;
  j["l2_kb"] = i.l2_kb;
  j["e_l2_kb"] = nullptr;
  j["l3_kb"] = i.l3_kb;
  j["board_maker"] = i.board_maker;
  j["board_model"] = i.board_model;
  j["board_version"] = i.board_version;
  j["ram_type"] = i.ram_type;
  j["ram_maker"] = i.ram_maker;
  j["ram_speed"] = i.ram_speed;
  j["ram_slots"] = i.ram_slots;
  j["ram_slots_used"] = i.ram_slots_used;
  j["ram_max_gb"] = i.ram_max_gb;
  j["ram_soldered"] = false;
}

CpuzInfo read_cpuz_output(std::string_view output) {
  auto parsed = json::parse_output(output, true);
  if (!parsed) return CpuzInfo{};
  return read_parsed(*parsed);
}

CpuzInfo collect_cpuz_info() {
  auto out = core::run_with_timeout(core::kPowershell, core::powershell_long(kCpuzScript), kLimitSecs);
  // A query with no output at all also gives a default CpuzInfo.
  if (!out) return CpuzInfo{};
  return read_cpuz_output(*out);
}

Json cpuz_info() { return Json(collect_cpuz_info()); }

Json cpuz_info_fallback() { return Json(CpuzInfo{}); }

}  // namespace tarnel::inspect
