#include "inspect/winget_table.h"

#include "json/text.h"

namespace tarnel::inspect {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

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

std::vector<std::string_view> output_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto lf = text.find('\n', start);
    auto end = lf == std::string_view::npos ? text.size() : lf;
    auto line = text.substr(start, end - start);
    if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::vector<AppUpdate> parse_winget_upgrades(std::string_view output) {
  std::vector<AppUpdate> rows;
  bool below_separator = false;
  for (auto raw : output_lines(output)) {
    auto line = last_drawing(raw);
    if (!below_separator) {
      below_separator = is_separator(line);
      continue;
    }
    auto w = words(line);
    if (w.size() < 5 || line.find('.') == std::string_view::npos) continue;
    std::size_t n = w.size();
    std::string name(w[0]);
    for (std::size_t i = 1; i + 4 < n; ++i) (name += ' ') += w[i];
    rows.push_back({std::move(name), std::string(w[n - 3]), std::string(w[n - 2])});
  }
  return rows;
}

}  // namespace tarnel::inspect
