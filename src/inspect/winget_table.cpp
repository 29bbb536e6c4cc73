/*
 * Parses winget's upgrade listing. Lines are skipped up to the first dashed separator, then each
 * later line with at least five words and a dot becomes a row. Columns are counted from the right:
 * the last word is the source and is not stored, the two before it are the installed and available
 * versions, and the word before those is skipped. Every earlier word belongs to the name. "Some
 * App Vendor.App 1.2 1.3 winget" gives name "Some App", 1.2 and 1.3.
 */
#include "inspect/winget_table.h"

#include "json/text.h"

namespace tarnel::inspect {
namespace {

// Progress spinners redraw the line with carriage returns: the last drawing counts.
std::string_view last_drawing(std::string_view line) {
  auto cr = line.rfind('\r');
  return cr == std::string_view::npos ? line : line.substr(cr + 1);
}

bool is_separator(std::string_view line) {
  auto t = text::trim(line);
  return t.starts_with("---");
}

}  // namespace

void to_json(Json& j, const AppUpdate& a) {
  j["name"] = a.name;
  j["installed"] = a.installed;
  j["available"] = a.available;
  j["source"] = "winget";
}

std::vector<AppUpdate> parse_winget_upgrades(std::string_view output) {
  std::vector<AppUpdate> rows;
  bool below_separator = false;
  for (auto raw : text::lines(output)) {
    auto line = last_drawing(raw);
    if (!below_separator) {
      // The separator line itself is skipped, and later dashed lines are read as ordinary rows.
      below_separator = is_separator(line);
      continue;
    }
    auto w = text::words(line);
    // Lines with fewer than five words or no dot anywhere are skipped.
    if (w.size() < 5 || line.find('.') == std::string_view::npos) continue;
    std::size_t n = w.size();
    std::string name(w[0]);
    for (std::size_t i = 1; i + 4 < n; ++i) (name += ' ') += w[i];
    rows.push_back({std::move(name), std::string(w[n - 3]), std::string(w[n - 2])});
  }
  return rows;
}

}  // namespace tarnel::inspect
