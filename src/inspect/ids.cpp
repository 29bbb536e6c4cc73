#include "inspect/ids.h"

#include <cctype>

#include "core/runners.h"
#include "json/lenient.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

// What firmware vendors leave in a field they did not fill in, compared
// folded (see folded).
constexpr const char* kFirmwarePlaceholders[] = {
    "To be filled by O.E.M.", "Default string", "System Serial Number", "Not Specified", "Not Applicable",
    "None", "N/A", "OEM", "0123456789", "1234567890", "0123456789ABCDEF", "Chassis Serial Number",
    "Base Board Serial Number", "Type2 - Board Serial Number", "SerNum0", "Not Available", "Unknown",
    "INVALID", "AB",
};

// Firmware writes the same placeholder with and without dots, blanks,
// underscores or brackets, and in any case: only its letters and digits
// count, ASCII ones lower-cased.
std::string folded(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u)) out += static_cast<char>(u < 0x80 ? std::tolower(u) : u);
  }
  return out;
}

bool one_repeated_character(std::string_view s) {
  return !s.empty() && s.find_first_not_of(s.front()) == std::string_view::npos;
}

// Each script prints one field.
std::optional<std::string> run_script(const char* script) {
  auto out = core::run_hidden(core::kPowershell, core::powershell_short(script));
  if (!out) return std::nullopt;
  return json::capped_field(text::trim(*out));
}

bool is_hex_pair(std::string_view part) {
  return part.size() == 2 && std::isxdigit(static_cast<unsigned char>(part[0])) &&
         std::isxdigit(static_cast<unsigned char>(part[1]));
}

}  // namespace

bool is_oem_placeholder(std::string_view text) {
  auto t = text::trim(text);
  const std::string f = folded(t);
  // No letter or digit at all: no serial.
  if (f.empty()) return true;
  for (const char* placeholder : kFirmwarePlaceholders)
    if (f == folded(placeholder)) return true;
  // Zeros and separators alone, or one character over and over ("XXXXXXXXXX"):
  // a blanked field, never a real number.
  return one_repeated_character(t) || (!t.empty() && t.find_first_not_of("0 .-_") == std::string_view::npos);
}

std::string model_text_from(const std::optional<std::string>& output) {
  if (!output) return "PC";
  return std::string(text::trim(*output));
}

std::optional<std::string> serial_from(const std::optional<std::string>& output) {
  if (!output) return std::nullopt;
  auto serial = text::trim(*output);
  if (serial.empty() || is_oem_placeholder(serial)) return std::nullopt;
  return std::string(serial);
}

std::string model_number_from(const std::optional<std::string>& output) {
  if (!output || is_oem_placeholder(*output)) return {};
  return std::string(text::trim(*output));
}

std::string wifi_mac_from(const std::optional<std::string>& output) {
  if (!output) return {};
  std::string mac(text::trim(*output));
  for (char& c : mac) {
    if (c == '-') c = ':';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  auto groups = text::split(mac, ':');
  if (groups.size() != 6) return {};
  for (std::string_view group : groups)
    if (!is_hex_pair(group)) return {};
  return mac;
}

PcSerial pc_serial() {
  core::CommandTimeLimit limit(core::kChainedCommandLimit);
  PcSerial out;
  out.model = model_text_from(run_script(kModelTextScript));
  out.serial = serial_from(run_script(kBiosSerialScript));
  return out;
}

std::optional<SortedJson> collect_this_ids() {
  core::CommandTimeLimit limit(core::kChainedCommandLimit);
  MachineIds ids;
  ids.serial = pc_serial().serial.value_or("");
  ids.model_number = model_number_from(run_script(kSkuScript));
  ids.wifi_mac = wifi_mac_from(run_script(kWifiMacScript));
  auto written = write_ids(ids);
  if (!written) return std::nullopt;
  return *written;
}

Json this_ids() {
  auto ids = collect_this_ids();
  if (!ids) return nullptr;
  return Json(*ids);
}

Json full_serial() {
  auto serial = pc_serial().serial;
  if (!serial) return nullptr;
  return *serial;
}

}  // namespace tarnel::inspect
