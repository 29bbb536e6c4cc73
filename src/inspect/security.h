#pragma once
// Security and management state: Entra ID or domain join, device-management
// enrolment, BitLocker on the system drive, Defender and the firewall.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

// The scripts as written; the call forms add the line each one starts with.
extern const std::string kEnrolmentScript;
extern const std::string kBitlockerScript;
extern const std::string kDefenderFirewallScript;

struct SecurityCheck {
  std::string id;
  std::string status;
  std::string detail;
  std::string source = "auto";
};
void to_json(Json& j, const SecurityCheck& check);

// A line of dsregcmd's report that begins with the key and ends with "YES".
bool dsreg_flag(std::string_view dsregcmd, std::string_view key);

// Each reader takes a program's output; nothing means the program gave none.
SecurityCheck entra_ad_check(const std::optional<std::string>& dsregcmd);
SecurityCheck mdm_check(const std::optional<std::string>& enrolments, const std::optional<std::string>& dsregcmd);
// Nothing when the shell property gives no usable answer (manage-bde decides).
std::optional<SecurityCheck> bitlocker_from_property(const std::optional<std::string>& property);
SecurityCheck bitlocker_from_manage_bde(const std::optional<std::string>& manage_bde);
// Defender first, then the firewall.
std::vector<SecurityCheck> defender_firewall_checks(const std::optional<std::string>& output);

std::vector<SecurityCheck> run_security_checks();
Json security_checks();

}  // namespace tarnel::inspect
