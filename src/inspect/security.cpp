/*
 * Gathers five security checks in a fixed order: Entra ID or domain join, device-management
 * enrolment, BitLocker on C:, Defender and the firewall. run_security_checks runs dsregcmd, up to
 * three PowerShell scripts and, if needed, manage-bde, while a core::CommandTimeLimit is held for
 * the whole sequence. Each output goes to a reader that works only on the text, so the readers can
 * be fed saved output. A reader reports "unknown" when its program gave nothing usable, rather
 * than reporting a negative.
 */
#include "inspect/security.h"

#include "core/runners.h"
#include "json/numbers.h"
#include "json/text.h"

namespace tarnel::inspect {

// Prints one "ProviderID|UPN" line for each registry enrolment whose provider is not one of the
// built-in names and that has a discovery URL, a UPN or the MS DM Server provider. Errors are
// silenced, so no enrolments gives empty output.
const std::string kEnrolmentScript = R"PS(
$ErrorActionPreference='SilentlyContinue'
$builtin = 'Deploy Authority','Cloud Authority','Local Authority','WMI_Bridge_SCCM_Server'
Get-ChildItem HKLM:\SOFTWARE\Microsoft\Enrollments | ForEach-Object {
  $p = Get-ItemProperty $_.PSPath
  if ($p.ProviderID -and ($builtin -notcontains $p.ProviderID) -and ($p.DiscoveryServiceFullURL -or $p.UPN -or $p.ProviderID -eq 'MS DM Server')) {
    "$($p.ProviderID)|$($p.UPN)"
  }
}
)PS";

const std::string kBitlockerScript =
    "(New-Object -ComObject Shell.Application).NameSpace('C:').Self."
    "ExtendedProperty('System.Volume.BitLockerProtection')";

// A profile counts when its Enabled is True: as the enumeration's name, a
// boolean or the number 1. NotConfigured leaves the setting to another store
// and is no sign that the firewall is on.
const std::string kDefenderFirewallScript =
    R"PS($m=Get-MpComputerStatus -ErrorAction SilentlyContinue; $f=@(Get-NetFirewallProfile -ErrorAction SilentlyContinue | Where-Object { 'True','1' -contains "$($_.Enabled)" }).Count; "$($m.RealTimeProtectionEnabled)|$f")PS";

namespace {

// Trims only the end. It locates the trimmed text inside s and cuts s where that text ends, so "
// Key : YES  " becomes "  Key : YES", and text that is all spaces becomes empty.
std::string_view trim_end(std::string_view s) {
  std::string_view t = text::trim(s);
  if (t.empty()) return t;
  return s.substr(0, static_cast<std::size_t>(t.data() - s.data()) + t.size());
}

SecurityCheck check(const char* id, std::string status, std::string detail = "") {
  return SecurityCheck{id, std::move(status), std::move(detail)};
}

std::string_view view(const std::optional<std::string>& output) {
  return output ? std::string_view(*output) : std::string_view();
}

bool has_text(const std::optional<std::string>& output) { return output && !output->empty(); }

}  // namespace

void to_json(Json& j, const SecurityCheck& c) {
  j["id"] = c.id;
  j["status"] = c.status;
  j["detail"] = c.detail;
  j["source"] = c.source;
}

bool dsreg_flag(std::string_view dsregcmd, std::string_view key) {
  for (std::string_view line : text::lines(dsregcmd)) {
    // "AzureAdJoined : YES" matches, but "AzureAdJoined : NO" does not.
    if (text::trim(line).starts_with(key) && trim_end(line).ends_with("YES")) return true;
  }
  return false;
}

SecurityCheck entra_ad_check(const std::optional<std::string>& dsregcmd) {
  // Empty output counts the same as missing output. Otherwise the detail reads, for example,
  // "azure=true;domain=false".
  if (!has_text(dsregcmd)) return check("entra_ad", "unknown", "dsregcmd_unavailable");
  bool azure = dsreg_flag(*dsregcmd, "AzureAdJoined");
  bool domain = dsreg_flag(*dsregcmd, "DomainJoined");
  std::string detail = std::string("azure=") + (azure ? "true" : "false") + ";domain=" + (domain ? "true" : "false");
  return check("entra_ad", azure || domain ? "detected" : "not_detected", detail);
}

SecurityCheck mdm_check(const std::optional<std::string>& enrolments, const std::optional<std::string>& dsregcmd) {
  std::string joined;
  // Non-empty trimmed enrolment lines are joined with commas: "A|x" and "B|" give "A|x,B|".
  for (std::string_view line : text::lines(view(enrolments))) {
    std::string_view t = text::trim(line);
    if (t.empty()) continue;
    if (!joined.empty()) joined += ',';
    joined += t;
  }
  if (!joined.empty()) return check("mdm", "detected", joined);
  // The fallback looks only at the first "MdmUrl :" line, whose 8 characters substr skips. An
  // empty value there ends the search.
  for (std::string_view line : text::lines(view(dsregcmd))) {
    std::string_view t = text::trim(line);
    if (!t.starts_with("MdmUrl :")) continue;
    if (!text::trim(t.substr(8)).empty()) return check("mdm", "detected");
    break;
  }
  // With neither source readable nothing was checked, so nothing is claimed.
  if (!enrolments && !has_text(dsregcmd)) return check("mdm", "unknown", "enrollments_unavailable");
  // Reached when the enrolment script ran, even with empty output, or when dsregcmd printed text.
  return check("mdm", "not_detected", "autopilot_not_checkable");
}

std::optional<SecurityCheck> bitlocker_from_property(const std::optional<std::string>& property) {
  if (!property) return std::nullopt;
  auto v = json::parse_plain_u32(text::trim(*property));
  if (!v) return std::nullopt;
  // 1, 3, 5 and 6 report on; 2 and 4 report off; 7 reports off with its own detail. 0 or any other
  // number gives nothing, so manage-bde is asked instead.
  switch (*v) {
    case 1:
    case 3:
    case 5:
    case 6: return check("bitlocker", "on", "protection_on");
    case 2:
    case 4: return check("bitlocker", "off", "protection_off");
    case 7: return check("bitlocker", "off", "encrypted_protection_off");
    default: return std::nullopt;
  }
}

SecurityCheck bitlocker_from_manage_bde(const std::optional<std::string>& manage_bde) {
  // Lower-casing lets "Protection On" match. Missing output becomes empty text and yields unknown
  // with not_supported.
  std::string report = text::lower_ascii(view(manage_bde));
  if (report.find("protection on") != std::string::npos) return check("bitlocker", "on", "protection_on");
  if (report.find("protection off") != std::string::npos) return check("bitlocker", "off", "protection_off");
  return check("bitlocker", "unknown", "not_supported");
}

std::vector<SecurityCheck> defender_firewall_checks(const std::optional<std::string>& output) {
  // Expects text such as "True|2". Without a bar, substr(0, npos) takes the whole text as the
  // Defender word and profiles stays empty. "True|2" gives on and on with profiles=2, "False|0"
  // gives off and off, and empty output gives unknown twice.
  std::string_view all = text::trim(view(output));
  auto bar = all.find('|');
  std::string word = text::lower_ascii(text::trim(all.substr(0, bar)));
  std::optional<std::uint32_t> profiles;
  if (bar != std::string_view::npos) profiles = json::parse_plain_u32(text::trim(all.substr(bar + 1)));

  SecurityCheck defender = check("defender", word == "true" ? "on" : word == "false" ? "off" : "unknown");
  // A count that did not print is no proof that every profile is off.
  SecurityCheck firewall = !profiles       ? check("firewall", "unknown")
                           : *profiles > 0 ? check("firewall", "on", "profiles=" + std::to_string(*profiles))
                                           : check("firewall", "off");
  return {defender, firewall};
}

std::vector<SecurityCheck> run_security_checks() {
  // The limit object lives until the function returns, so it covers every command run below.
  core::CommandTimeLimit limit(core::kChainedCommandLimit);
  auto dsregcmd = core::run_hidden("dsregcmd", {"/status"});
  auto enrolments = core::run_hidden(core::kPowershell, core::powershell_short(kEnrolmentScript));
  std::vector<SecurityCheck> out{entra_ad_check(dsregcmd), mdm_check(enrolments, dsregcmd)};

  auto bitlocker =
      bitlocker_from_property(core::run_hidden(core::kPowershell, core::powershell_short(kBitlockerScript)));
  // manage-bde runs only when the shell property gave no answer. Its reader always returns a
  // check, so bitlocker holds a value when it is dereferenced next.
  if (!bitlocker) bitlocker = bitlocker_from_manage_bde(core::run_hidden("manage-bde", {"-status", "C:"}));
  out.push_back(*bitlocker);

  // Appends the Defender check and then the firewall check, keeping the reader's order.
  for (auto& c :
       defender_firewall_checks(core::run_hidden(core::kPowershell, core::powershell_short(kDefenderFirewallScript))))
    out.push_back(std::move(c));
  return out;
}

Json security_checks() { return Json(run_security_checks()); }

}  // namespace tarnel::inspect
