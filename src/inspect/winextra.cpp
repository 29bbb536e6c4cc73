/*
 * Runs one PowerShell script with a 60-second limit; the script prints a single compressed JSON
 * object of Windows hardware and firmware facts. That object is read member by member into a
 * WinExtra through the lenient helpers, so a missing, null or mistyped member leaves its field
 * empty instead of failing the record. Only output that is not JSON gives no record. Registry
 * adapter memory is gathered before the adapters because read_gpu prefers it over the CIM figure,
 * and the CPU name is read before the readiness check that judges it.
 */
#include "inspect/winextra.h"

#include "core/runners.h"
#include "inspect/win11_ready.h"
#include "json/lenient.h"
#include "json/numbers.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::inspect {

// Dates in the invariant culture: the system's own would write a Thai,
// Saudi or Persian year, or a Finnish time with dots.
const std::string kWinExtraScript = R"PS(
$ErrorActionPreference='SilentlyContinue'
$o=[ordered]@{}
$o.gpus=@(Get-CimInstance Win32_VideoController | Select-Object Name,AdapterRAM,DriverVersion,@{n='DriverDate';e={if($_.DriverDate){$_.DriverDate.ToString('yyyy-MM-dd',[cultureinfo]::InvariantCulture)}}},CurrentRefreshRate,MaxRefreshRate,CurrentHorizontalResolution,CurrentVerticalResolution)
$o.qwMem=@(Get-ItemProperty 'HKLM:\SYSTEM\ControlSet001\Control\Class\{4d36e968-e325-11ce-bfc1-08002be10318}\0*' | Where-Object { $_.'HardwareInformation.qwMemorySize' } | Select-Object DriverDesc,@{n='Mem';e={[int64]$_.'HardwareInformation.qwMemorySize'}})
$o.ram=@(Get-CimInstance Win32_PhysicalMemory | Select-Object DeviceLocator,Capacity,Speed,ConfiguredClockSpeed,Manufacturer,PartNumber)
$o.slots=(Get-CimInstance Win32_PhysicalMemoryArray | Measure-Object -Property MemoryDevices -Sum).Sum
$os=Get-CimInstance Win32_OperatingSystem
if($os.InstallDate){$o.install=$os.InstallDate.ToString('yyyy-MM-ddTHH:mm:ss',[cultureinfo]::InvariantCulture)}
$o.caption=$os.Caption
$o.build=[int]$os.BuildNumber
$o.ramGb=[math]::Round($os.TotalVisibleMemorySize/1MB,1)
$b=Get-CimInstance Win32_BIOS
$o.biosV=$b.SMBIOSBIOSVersion
if($b.ReleaseDate){$o.biosD=$b.ReleaseDate.ToString('yyyy-MM-dd',[cultureinfo]::InvariantCulture)}
$o.biosM=$b.Manufacturer
$o.tpm=@(Get-PnpDevice -Class SecurityDevices -PresentOnly | Select-Object -ExpandProperty FriendlyName)
$o.sb=Get-ItemPropertyValue HKLM:\SYSTEM\CurrentControlSet\Control\SecureBoot\State -Name UEFISecureBootEnabled
$o.fw=$env:firmware_type
$o.cpu=(Get-CimInstance Win32_Processor | Select-Object -First 1).Name
$o.sysGb=[math]::Round((Get-CimInstance Win32_LogicalDisk -Filter "DeviceID='C:'").Size/1GB)
$f="$env:TEMP\tarnel_bat_$PID.xml"
powercfg /batteryreport /xml /output $f | Out-Null
if(Test-Path $f){[xml]$x=Get-Content $f;$bt=@($x.BatteryReport.Batteries.Battery)[0];if($bt){$o.bat=[ordered]@{design=[int64]$bt.DesignCapacity;full=[int64]$bt.FullChargeCapacity;cycles=[int]$bt.CycleCount;chem=$bt.Chemistry;mfr=$bt.Manufacturer}};Remove-Item $f}
$smi="$env:SystemRoot\System32\nvidia-smi.exe"
if(Test-Path $smi){$o.nv=& $smi --query-gpu=name,temperature.gpu,memory.total,clocks.gr,utilization.gpu,driver_version --format=csv,noheader,nounits | Select-Object -First 1}
$o.plan=((powercfg /getactivescheme) -replace '.*\(|\).*','').Trim()
$o | ConvertTo-Json -Depth 4 -Compress
)PS";

namespace {

// The whole script, battery report included, must finish within this many seconds.
constexpr std::uint64_t kLimitSecs = 60;
// Builds numbered from this one up count as Windows 11; the caption is not consulted.
constexpr std::uint32_t kFirstWin11Build = 22000;

// One registry adapter entry: a non-blank driver description and a memory size, matched to CIM
// adapters by exact name in read_gpu.
struct AdapterMemory {
  std::string description;
  std::uint64_t bytes;
};

std::optional<std::string> text_rule(const Json& object, std::string_view key) {
  return json::member_trimmed(object, key);
}

// Reads through the saturating reader, so negative integers give 0, fractions are cut down and
// non-numbers give nothing.
std::optional<std::uint64_t> number(const Json& object, std::string_view key) {
  return json::member_saturating_u64(object, key);
}

std::optional<std::uint32_t> number32(const Json& object, std::string_view key) {
  auto v = number(object, key);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

std::vector<AdapterMemory> read_adapter_memory(const Json& v) {
  std::vector<AdapterMemory> out;
  for (const Json& item : json::member_list(v, "qwMem")) {
    auto desc = text_rule(item, "DriverDesc");
    auto mem = number(item, "Mem");
    // An entry lacking either a non-blank description or a number is dropped.
    if (desc && mem) out.push_back({*desc, *mem});
  }
  return out;
}

// A refresh rate of 0 or 1 is the driver's "default", not a rate.
std::optional<std::uint32_t> refresh_rate(const Json& item, std::string_view key) {
  auto v = number32(item, key);
  if (!v || *v < 2) return std::nullopt;
  return v;
}

std::optional<std::string> resolution(const Json& item) {
  auto h = number(item, "CurrentHorizontalResolution");
  auto v = number(item, "CurrentVerticalResolution");
  // A missing or zero width, or a missing height, gives no resolution. A width of 2560 and a
  // height of 1440 give "2560 × 1440", written with a multiplication sign.
  if (!h || !v || *h == 0) return std::nullopt;
  return std::to_string(*h) + " \u00D7 " + std::to_string(*v);
}

// The first registry entry whose description equals the adapter's name supplies the size;
// otherwise AdapterRAM is used. An unnamed adapter cannot match, since stored descriptions are
// never empty. Bytes shifted right by 20 give whole mebibytes, so 8589934592 gives 8192.
GpuInfo read_gpu(const Json& item, const std::vector<AdapterMemory>& memory) {
  GpuInfo g;
  g.name = text_rule(item, "Name").value_or("");
  std::optional<std::uint64_t> bytes;
  for (const auto& m : memory) {
    if (m.description != g.name) continue;
    bytes = m.bytes;
    break;
  }
  if (!bytes) bytes = number(item, "AdapterRAM");
  if (bytes) g.vram_mb = *bytes >> 20;
  g.driver = text_rule(item, "DriverVersion");
  g.driver_date = text_rule(item, "DriverDate");
  g.refresh_hz = refresh_rate(item, "CurrentRefreshRate");
  g.max_refresh_hz = refresh_rate(item, "MaxRefreshRate");
  g.resolution = resolution(item);
  return g;
}

RamStick read_stick(const Json& item) {
  RamStick r;
  r.slot = text_rule(item, "DeviceLocator").value_or("");
  auto bytes = number(item, "Capacity").value_or(0);
  // Bytes divided by 2^30 before rounding: 8589934592 gives 8.0. A missing capacity counts as 0
  // bytes.
  r.capacity_gb = json::round_whole(static_cast<double>(bytes) / 1073741824.0);
  r.speed = number32(item, "Speed");
  r.configured = number32(item, "ConfiguredClockSpeed");
  r.maker = text_rule(item, "Manufacturer");
  r.part = text_rule(item, "PartNumber");
  return r;
}

bool tpm2_present(const Json& v) {
  for (const auto& name : json::json_string_items(v, "tpm"))
    if (name.find("2.0") != std::string::npos) return true;
  return false;
}

Win11Readiness read_readiness(const Json& v, const std::string& cpu) {
  Win11Readiness w;
  auto build = number(v, "build");
  // A missing build leaves is_win11 false.
  w.is_win11 = build && static_cast<std::uint32_t>(*build) >= kFirstWin11Build;
  w.tpm2 = tpm2_present(v);
  // Unknown when the value is missing; any number other than 1 is false.
  if (auto sb = number(v, "sb")) w.secure_boot = *sb == 1;
  auto fw = text_rule(v, "fw");
  // Only "uefi", ignoring ASCII case, counts; any other type, or none, is false.
  w.uefi = fw && text::iequals_ascii(*fw, "uefi");
  w.cpu_ok = win11_cpu_supported(cpu);
  auto ram = json::member_number(v, "ramGb");
  // ramGb is visible memory in GiB, rounded to one decimal by the script. 3.8 or more passes, so a
  // reading of 3.9 passes.
  w.ram_ok = ram && *ram >= 3.8;
  auto disk = number(v, "sysGb");
  // sysGb is the C: drive size in whole GiB. 64 or more passes, and a missing size fails.
  w.disk_ok = disk && *disk >= 64;
  return w;
}

std::optional<BatteryReport> read_battery(const Json& v) {
  const Json* bat = json::member(v, "bat");
  if (!bat) return std::nullopt;
  BatteryReport b;
  b.design_mwh = number(*bat, "design").value_or(0);
  // A missing battery object, or a design capacity that is missing or 0, gives no report at all.
  if (b.design_mwh == 0) return std::nullopt;
  b.full_mwh = number(*bat, "full").value_or(0);
  b.cycles = number32(*bat, "cycles");
  // A reported count of 0 cycles is stored as unknown.
  if (b.cycles == 0u) b.cycles.reset();
  b.maker = text_rule(*bat, "mfr");
  b.chemistry = text_rule(*bat, "chem");
  return b;
}

WinExtra read_parsed(const Json& v) {
  WinExtra w;
  auto memory = read_adapter_memory(v);
  // Each CIM adapter becomes one GpuInfo, in order, each checked against the same registry list.
  for (const Json& item : json::member_list(v, "gpus")) w.gpus.push_back(read_gpu(item, memory));
  // Set only when the script found nvidia-smi and printed a non-blank line.
  if (auto nv = text_rule(v, "nv")) w.nvidia = read_nvidia_line(*nv);
  for (const Json& item : json::member_list(v, "ram")) w.ram.push_back(read_stick(item));
  w.ram_slots = number32(v, "slots");
  // A slot sum of 0 is stored as unknown.
  if (w.ram_slots == 0u) w.ram_slots.reset();
  w.os_name = text_rule(v, "caption").value_or("");
  w.os_build = number32(v, "build");
  w.install_date = text_rule(v, "install");
  w.bios_version = text_rule(v, "biosV");
  w.bios_date = text_rule(v, "biosD");
  w.bios_maker = text_rule(v, "biosM");
  w.cpu = text_rule(v, "cpu").value_or("");
  // Must follow the cpu read, since readiness judges w.cpu.
  w.win11 = read_readiness(v, w.cpu);
  w.battery = read_battery(v);
  w.power_plan = text_rule(v, "plan");
  return w;
}

}  // namespace

// Splits on commas and trims each piece; piece numbers count from 1. A piece that is missing or
// not a strict decimal, such as "[N/A]", leaves its field empty. Numbers are saturated, so "-5"
// gives 0. For example, "X, 45, 8192, 210, 3, 551.86" gives temperature 45, 8192 MB, 210 MHz, 3 %
// and driver "551.86".
std::optional<NvidiaInfo> read_nvidia_line(std::string_view line) {
  auto pieces = text::split_trimmed(text::trim(line), ',');
  auto piece = [&](std::size_t n) -> std::optional<double> {
    if (pieces.size() < n) return std::nullopt;
    return json::parse_strict_decimal(pieces[n - 1]);
  };
  auto whole32 = [&](std::size_t n) -> std::optional<std::uint32_t> {
    auto v = piece(n);
    if (!v) return std::nullopt;
    return json::saturate_u32(*v);
  };
  NvidiaInfo n;
  n.name = std::string(pieces[0]);
  n.temp_c = whole32(2);
  if (auto mb = piece(3)) n.vram_mb = json::saturate_u64(*mb);
  n.clock_mhz = whole32(4);
  n.util_pct = whole32(5);
  // The driver is kept as text, not parsed.
  if (pieces.size() >= 6) n.driver = std::string(pieces[5]);
  return n;
}

void to_json(Json& j, const GpuInfo& g) {
  j["name"] = g.name;
  j["vram_mb"] = g.vram_mb;
  j["driver"] = g.driver;
  j["driver_date"] = g.driver_date;
  j["refresh_hz"] = g.refresh_hz;
  j["max_refresh_hz"] = g.max_refresh_hz;
  j["resolution"] = g.resolution;
}

void to_json(Json& j, const NvidiaInfo& n) {
  j["name"] = n.name;
  j["temp_c"] = n.temp_c;
  j["vram_mb"] = n.vram_mb;
  j["clock_mhz"] = n.clock_mhz;
  j["util_pct"] = n.util_pct;
  j["driver"] = n.driver;
}

void to_json(Json& j, const RamStick& r) {
  j["slot"] = r.slot;
  j["capacity_gb"] = r.capacity_gb;
  j["speed"] = r.speed;
  j["configured"] = r.configured;
  j["maker"] = r.maker;
  j["part"] = r.part;
}

void to_json(Json& j, const Win11Readiness& w) {
  j["is_win11"] = w.is_win11;
  j["tpm2"] = w.tpm2;
  j["secure_boot"] = w.secure_boot;
  j["uefi"] = w.uefi;
  j["cpu_ok"] = w.cpu_ok;
  j["ram_ok"] = w.ram_ok;
  j["disk_ok"] = w.disk_ok;
}

void to_json(Json& j, const BatteryReport& b) {
  j["design_mwh"] = b.design_mwh;
  j["full_mwh"] = b.full_mwh;
  j["cycles"] = b.cycles;
  j["maker"] = b.maker;
  j["chemistry"] = b.chemistry;
}

// Keys come out in this order because Json keeps insertion order. cpu is written last even though
// it is read before the readiness check.
void to_json(Json& j, const WinExtra& w) {
  j["gpus"] = w.gpus;
  j["nvidia"] = w.nvidia;
  j["ram"] = w.ram;
  j["ram_slots"] = w.ram_slots;
  j["os_name"] = w.os_name;
  j["os_build"] = w.os_build;
  j["install_date"] = w.install_date;
  j["bios_version"] = w.bios_version;
  j["bios_date"] = w.bios_date;
  j["bios_maker"] = w.bios_maker;
  j["win11"] = w.win11;
  j["battery"] = w.battery;
  j["power_plan"] = w.power_plan;
  j["cpu"] = w.cpu;
}

std::optional<WinExtra> read_win_extra_output(std::string_view output) {
  // true asks parse_output to skip leading byte-order marks before parsing.
  auto parsed = json::parse_output(output, true);
  if (!parsed) return std::nullopt;
  return read_parsed(*parsed);
}

std::optional<WinExtra> collect_win_extra() {
  auto out = core::run_with_timeout(core::kPowershell, core::powershell_long(kWinExtraScript), kLimitSecs);
  // When the run returns no result, the record is absent.
  if (!out) return std::nullopt;
  return read_win_extra_output(*out);
}

// An absent record becomes JSON null through the optional serializer.
Json win_extra() {
  auto extra = collect_win_extra();
  return Json(extra);
}

}  // namespace tarnel::inspect
