// The readers of programs' text output: netsh, winget, the update titles,
// dsregcmd, manage-bde and the shell's one-line answers, nvidia-smi, and the
// single fields (identifiers, processor names, dates, clocks, process names).
// The input's first byte picks the family (see fuzz::family); the rest is the
// program's output.
#include <array>

#include "fuzz_input.h"
#include "inspect/app_entry.h"
#include "inspect/hardware.h"
#include "inspect/ids.h"
#include "inspect/live_stats.h"
#include "inspect/netsh_wlan.h"
#include "inspect/samples.h"
#include "inspect/security.h"
#include "inspect/storage.h"
#include "inspect/updates.h"
#include "inspect/win11_ready.h"
#include "inspect/winextra.h"
#include "inspect/winget_table.h"

namespace {

using namespace tarnel;
using namespace tarnel::inspect;
using Output = std::optional<std::string>;

void read_wifi(std::string_view s, const Output&) {
  if (auto wifi = read_netsh_wlan(s)) fuzz::write_reply(*wifi);
  (void)wifi_generation(s);
}

void read_updates(std::string_view s, const Output&) {
  SoftwareUpdates updates;
  updates.os_updates = update_titles(s);
  updates.apps = parse_winget_upgrades(s);
  fuzz::write_reply(updates);
}

void read_enrolment(std::string_view, const Output& output) {
  fuzz::write_reply(entra_ad_check(output));
  fuzz::write_reply(mdm_check(output, output));
  fuzz::write_reply(mdm_check(std::nullopt, output));
}

void read_bitlocker(std::string_view, const Output& output) {
  if (auto b = bitlocker_from_property(output)) fuzz::write_reply(*b);
  fuzz::write_reply(bitlocker_from_manage_bde(output));
}

void read_defender(std::string_view, const Output& output) { fuzz::write_reply(defender_firewall_checks(output)); }

// nvidia-smi's line reaches the reader as the script's whole member text.
void read_graphics(std::string_view s, const Output& output) {
  if (auto gpu = parse_gpu_sample(output)) fuzz::write_reply(*gpu);
  (void)gpu_field_number(s);
  if (auto nvidia = read_nvidia_line(s)) fuzz::write_reply(*nvidia);
}

void read_ids(std::string_view, const Output& output) {
  (void)model_text_from(output);
  (void)serial_from(output);
  (void)model_number_from(output);
  auto mac = wifi_mac_from(output);
  FUZZ_CHECK(mac.empty() || mac.size() == 17);
}

void read_names(std::string_view s, const Output&) {
  (void)parse_trash_bytes(s);
  (void)win11_cpu_supported(s);
  (void)leading_digits(s);
  (void)clock_text(std::string(s));
  (void)install_date(s);
  (void)process_group_key(s);
}

using Reader = void (*)(std::string_view, const Output&);
// Seeds start with the digit of their family: 0 netsh, 1 updates and winget,
// 2 dsregcmd, 3 BitLocker, 4 Defender and firewall, 5 graphics, 6 ids, 7 names.
constexpr std::array<Reader, 8> kFamilies = {read_wifi,    read_updates, read_enrolment, read_bitlocker,
                                             read_defender, read_graphics, read_ids,      read_names};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto f = fuzz::family(fuzz::as_text(data, size), kFamilies.size());
  if (!f) return 0;
  kFamilies[f->index](f->rest, Output{std::string(f->rest)});
  return 0;
}
