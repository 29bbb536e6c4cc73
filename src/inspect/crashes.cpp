/*
 * Summarises the last 90 days of Windows event logs: a PowerShell script counts system error
 * reports, kernel power events, hardware error entries and application errors, lists a few recent
 * events and the most frequent failing applications, and prints one compressed JSON object.
 * scan_crashes runs the script under a time limit and hands its text to read_crash_output, which
 * parses it leniently and maps each member into a CrashSummary. Both paths start from the failure
 * record, so days is set even when nothing could be read. A null power or hw count stays empty
 * instead of becoming 0, and recent events are re-ordered newest first.
 */
#include "inspect/crashes.h"

#include <algorithm>

#include "core/runners.h"
#include "json/lenient.h"

namespace tarnel::inspect {

// Q answers $null when a query fails and an empty list when nothing matched,
// so a failed query never counts as one event; a failed power-loss or
// hardware-error query stays $null through its filter and prints a null count.
// Application names group ignoring case in the invariant culture (a Turkish
// system's own would part "WINWORD.EXE" from "winword.exe"), each under its
// newest spelling.
const std::string kCrashScanScript = R"PS(
$ErrorActionPreference='Stop'
$s=(Get-Date).AddDays(-90)
function Q($f){try{,@(Get-WinEvent -FilterHashtable $f -MaxEvents 2000)}catch{if($_.FullyQualifiedErrorId -like 'NoMatchingEventsFound*'){,@()}else{$null}}}
function Ms($e){([DateTimeOffset]$e.TimeCreated).ToUnixTimeMilliseconds()}
$b=Q @{LogName='System';ProviderName='Microsoft-Windows-WER-SystemErrorReporting';Id=1001;StartTime=$s}
$p=Q @{LogName='System';ProviderName='Microsoft-Windows-Kernel-Power';Id=41;StartTime=$s}
if($null -ne $p){$p=@($p|Where-Object{$_ -and $_.Properties.Count -ge 1 -and [int64]$_.Properties[0].Value -eq 0})}
$h=Q @{LogName='System';ProviderName='Microsoft-Windows-WHEA-Logger';StartTime=$s}
if($null -ne $h){$h=@($h|Where-Object{$_ -and $_.Level -le 2})}
$a=Q @{LogName='Application';ProviderName='Application Error';Id=1000;StartTime=$s}
$first=$null
try{$first=Ms (Get-WinEvent -LogName System -MaxEvents 1 -Oldest)}catch{}
$r=@()
$r+=@($b|Where-Object{$_}|Select-Object -First 6|ForEach-Object{$m=[regex]::Match([string]$_.Message,'0x[0-9a-fA-F]{8}');[ordered]@{kind='crash';at_ms=Ms $_;detail=$(if($m.Success){$m.Value}else{''})}})
$r+=@($p|Where-Object{$_}|Select-Object -First 6|ForEach-Object{[ordered]@{kind='power';at_ms=Ms $_;detail=$null}})
$r+=@($h|Where-Object{$_}|Select-Object -First 4|ForEach-Object{[ordered]@{kind='hw';at_ms=Ms $_;detail="$($_.Id)"}})
$t=@($a|Where-Object{$_ -and $_.Properties.Count -ge 1}|ForEach-Object{[string]$_.Properties[0].Value}|Group-Object{$_.ToUpperInvariant()}|Sort-Object Count -Descending|Select-Object -First 5|ForEach-Object{[ordered]@{name=$_.Group[0];count=$_.Count}})
[ordered]@{ok=($null -ne $b);since_ms=$first;system=@($b|Where-Object{$_}).Count;power=$(if($null -ne $p){$p.Count}else{$null});hw=$(if($null -ne $h){$h.Count}else{$null});app=@($a|Where-Object{$_}).Count;recent=$r;top_apps=$t}|ConvertTo-Json -Depth 4 -Compress
)PS";

namespace {

// Seconds the scan may run; when run_with_timeout yields no output, scan_crashes returns the
// failure record.
constexpr std::uint64_t kLimitSecs = 60;

// Takes 0 when member_u64 yields nothing, so a missing count and a real zero look the same here.
std::uint32_t counter(const Json& object, std::string_view key) {
  return static_cast<std::uint32_t>(json::member_u64(object, key).value_or(0));
}

// The script's null for a count whose query failed: not read, never 0.
std::optional<std::uint32_t> read_count(const Json& object, std::string_view key) {
  // Only an object can hold an explicit null, so a missing key or a non-object falls through to
  // counter and gives 0, while a null member gives nullopt.
  if (object.is_object())
    if (auto it = object.find(key); it != object.end() && it->is_null()) return std::nullopt;
  return counter(object, key);
}

// An empty or missing detail stays nullopt and is written as null; the script sends '' for a crash
// whose message holds no hex code, and null for power events.
CrashEvent read_event(const Json& item) {
  CrashEvent e;
  e.kind = json::member_text(item, "kind").value_or("");
  e.at_ms = json::member_u64(item, "at_ms").value_or(0);
  auto detail = json::member_text(item, "detail");
  if (detail && !detail->empty()) e.detail = std::move(*detail);
  return e;
}

// A missing name becomes empty and a missing count 0.
CrashApp read_app(const Json& item) {
  return CrashApp{json::member_text(item, "name").value_or(""), counter(item, "count")};
}

// Everything empty, zero or false except days, which names the window the script always scans.
CrashSummary failure_record() {
  CrashSummary s;
  s.days = kCrashWindowDays;
  return s;
}

}  // namespace

void to_json(Json& j, const CrashEvent& e) {
  j["kind"] = e.kind;
  j["at_ms"] = e.at_ms;
  j["detail"] = e.detail;
}

void to_json(Json& j, const CrashApp& a) {
  j["name"] = a.name;
  j["count"] = a.count;
}

void to_json(Json& j, const CrashSummary& s) {
  j["days"] = s.days;
  j["ok"] = s.ok;
  j["since_ms"] = s.since_ms;
  j["system"] = s.system;
  j["power"] = s.power;
  j["hw"] = s.hw;
  j["app"] = s.app;
  j["recent"] = s.recent;
  j["top_apps"] = s.top_apps;
}

CrashSummary read_crash_output(std::string_view output) {
  auto parsed = json::parse_output(output, true);
  // Text that does not parse gives the failure record, with ok false.
  if (!parsed) return failure_record();
  const Json& v = *parsed;
  CrashSummary s = failure_record();
  // The script sets ok only when the system error query did not fail, so a failed power, hardware
  // or application query alone leaves it true.
  s.ok = json::member_bool(v, "ok").value_or(false);
  s.since_ms = json::member_u64(v, "since_ms");
  s.system = counter(v, "system");
  s.power = read_count(v, "power");
  s.hw = read_count(v, "hw");
  s.app = counter(v, "app");
  for (const Json& item : json::member_list(v, "recent")) s.recent.push_back(read_event(item));
  // stable_sort keeps the script's kind order (crash, power, hw) among equal times: crash at 5,
  // power at 9 and hw at 9 come out power 9, hw 9, crash 5.
  std::stable_sort(s.recent.begin(), s.recent.end(),
                   [](const CrashEvent& a, const CrashEvent& b) { return a.at_ms > b.at_ms; });
  // Kept in the script's order, largest count first.
  for (const Json& item : json::member_list(v, "top_apps")) s.top_apps.push_back(read_app(item));
  return s;
}

CrashSummary scan_crashes() {
  auto out = core::run_with_timeout(core::kPowershell, core::powershell_long(kCrashScanScript), kLimitSecs);
  if (!out) return failure_record();
  return read_crash_output(*out);
}

Json system_crashes() { return Json(scan_crashes()); }

// Uses the default CrashSummary, so days is 0 here, unlike the failure record.
Json system_crashes_fallback() { return Json(CrashSummary{}); }

}  // namespace tarnel::inspect
