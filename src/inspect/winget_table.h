#pragma once
// Reading the package manager's upgrade table.
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

struct AppUpdate {
  std::string name;
  std::string installed;
  std::string available;
};
// Its source is always the package manager.
void to_json(Json& j, const AppUpdate& update);

// The rows below the table's first separator line; columns are counted from
// the end of a row, so names with spaces stay whole.
std::vector<AppUpdate> parse_winget_upgrades(std::string_view output);

}  // namespace tarnel::inspect
