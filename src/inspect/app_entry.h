#pragma once
// One installed program from one entry of the uninstall list.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "json/json.h"

namespace tarnel::inspect {

struct InstalledApp {
  std::string id;
  std::string name;
  std::optional<std::string> version;
  std::optional<std::string> publisher;
  std::optional<std::uint64_t> bytes;
  std::optional<std::string> installed;  // yyyy-MM-dd
  bool system = false;
};
void to_json(Json& j, const InstalledApp& app);

// Nothing for an entry that yields no program, or whose name (ignoring
// letter case and outer white space) was seen before; every named entry
// adds its name to `seen`.
std::optional<InstalledApp> app_from_uninstall_entry(const Json& entry, std::unordered_set<std::string>& seen);

// "20240131" as "2024-01-31"; nothing for any other length.
std::optional<std::string> install_date(std::string_view trimmed);

}  // namespace tarnel::inspect
