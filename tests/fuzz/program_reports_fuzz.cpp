// The readers of programs' text output: netsh, winget, the update titles,
// dsregcmd, manage-bde and the shell's one-line answers, nvidia-smi, and the
// single fields (identifiers, processor names, dates, clocks, process names).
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
#include "json/text.h"

namespace {

using namespace tarnel;
using namespace tarnel::inspect;

void read_reports(std::string_view s, const std::optional<std::string>& output) {
  if (auto wifi = read_netsh_wlan(s)) fuzz::write_reply(*wifi);
  (void)wifi_generation(s);

  SoftwareUpdates updates;
  updates.os_updates = update_titles(s);
  updates.apps = parse_winget_upgrades(s);
  fuzz::write_reply(updates);

  fuzz::write_reply(entra_ad_check(output));
  fuzz::write_reply(mdm_check(output, output));
  fuzz::write_reply(mdm_check(std::nullopt, output));
  if (auto b = bitlocker_from_property(output)) fuzz::write_reply(*b);
  fuzz::write_reply(bitlocker_from_manage_bde(output));
  fuzz::write_reply(defender_firewall_checks(output));

  if (auto gpu = parse_gpu_sample(output)) fuzz::write_reply(*gpu);
  for (auto line : text::lines(s))
    if (auto nvidia = read_nvidia_line(line)) fuzz::write_reply(*nvidia);
}

void read_fields(std::string_view s, const std::optional<std::string>& output) {
  (void)parse_trash_bytes(s);
  (void)gpu_field_number(s);
  (void)model_text_from(output);
  (void)serial_from(output);
  (void)model_number_from(output);
  auto mac = wifi_mac_from(output);
  FUZZ_CHECK(mac.empty() || mac.size() == 17);
  (void)win11_cpu_supported(s);
  (void)leading_digits(s);
  (void)clock_text(std::string(s));
  (void)install_date(s);
  (void)process_group_key(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::as_text(data, size);
  std::optional<std::string> output{std::string(s)};
  read_reports(s, output);
  read_fields(s, output);
  return 0;
}
