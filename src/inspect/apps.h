#pragma once
// The installed programs, from the uninstall registry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/app_entry.h"
#include "json/json.h"

namespace tarnel::inspect {

extern const char* const kUninstallScript;

// The programs in the query's order, without repeated names.
std::vector<InstalledApp> installed_apps_from_output(const std::optional<std::string>& output);

std::vector<InstalledApp> collect_installed_apps();

Json list_apps();

}  // namespace tarnel::inspect
