#pragma once
// The programs that start at log-on.
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

struct StartupItem {
  std::string name;
  std::string location;
};
void to_json(Json& j, const StartupItem& item);

extern const char* const kStartupScript;

// Nothing for an entry without a text Name.
std::optional<StartupItem> startup_entry(const Json& entry);

std::vector<StartupItem> startup_items_from_output(const std::optional<std::string>& output);
std::vector<StartupItem> collect_startup_items();

Json startup_items();

}  // namespace tarnel::inspect
