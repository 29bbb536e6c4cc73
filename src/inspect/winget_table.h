#pragma once
// Reading the package manager's upgrade table and other line-wise output.
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::inspect {

struct AppUpdate {
  std::string name;
  std::string installed;
  std::string available;
};

// Lines split at line feeds, a carriage return before a line feed dropped.
std::vector<std::string_view> output_lines(std::string_view text);

// The rows below the table's first separator line; columns are counted from
// the end of a row, so names with spaces stay whole.
std::vector<AppUpdate> parse_winget_upgrades(std::string_view output);

}  // namespace tarnel::inspect
