/*
 * Lists the programs that start at log-on. A CIM query run through PowerShell prints Name and
 * Location as compact JSON, and each entry with a text Name becomes a StartupItem. Output that is
 * missing or does not parse gives an empty list.
 */
#include "inspect/startup.h"

#include "core/runners.h"
#include "json/lenient.h"

namespace tarnel::inspect {

const char* const kStartupScript =
    "Get-CimInstance Win32_StartupCommand | Select-Object Name, Location | ConvertTo-Json -Compress";

std::optional<StartupItem> startup_entry(const Json& entry) {
  const Json* name = json::member(entry, "Name");
  if (!name || !name->is_string()) return std::nullopt;
  // The name is passed through capped_field; a missing or non-text Location becomes an empty
  // string.
  return StartupItem{json::capped_field(name->get_ref<const std::string&>()), json::member_text(entry, "Location").value_or("")};
}

std::vector<StartupItem> startup_items_from_output(const std::optional<std::string>& output) {
  std::vector<StartupItem> items;
  if (!output) return items;
  // ConvertTo-Json prints a single result as a bare object rather than a one-element array; the
  // entries are read through json_as_list.
  auto parsed = json::parse_output(*output);
  if (!parsed) return items;
  for (const auto& entry : json::json_as_list(*parsed)) {
    if (auto item = startup_entry(entry)) items.push_back(std::move(*item));
  }
  return items;
}

std::vector<StartupItem> collect_startup_items() {
  return startup_items_from_output(core::run_hidden(core::kPowershell, core::powershell_short(kStartupScript)));
}

void to_json(Json& j, const StartupItem& item) {
  j["name"] = item.name;
  j["location"] = item.location;
}

Json startup_items() { return Json(collect_startup_items()); }

}  // namespace tarnel::inspect
