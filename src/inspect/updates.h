#pragma once
// Pending software updates: the Windows Update agent's and the package
// manager's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inspect/winget_table.h"
#include "json/json.h"

namespace tarnel::inspect {

struct SoftwareUpdates {
  std::vector<std::string> os_updates;
  std::vector<AppUpdate> apps;
  std::uint64_t cli_packages = 0;
  std::vector<std::string> sources;
};
void to_json(Json& j, const SoftwareUpdates& updates);

extern const char* const kWindowsUpdateScript;

// Non-empty trimmed lines, in order.
std::vector<std::string> update_titles(std::string_view output);

SoftwareUpdates collect_software_updates();

Json software_updates();
Json software_updates_fallback();

}  // namespace tarnel::inspect
