#include "usb/stock_row.h"

#include "json/text.h"

namespace tarnel::usb {
namespace {

// Reads one cell from `at`, which is left after the comma that ends it.
std::string next_cell(std::string_view line, std::size_t& at) {
  std::string cell;
  if (at < line.size() && line[at] == '"') {
    for (++at; at < line.size(); ++at) {
      if (line[at] != '"') {
        cell += line[at];
      } else if (at + 1 < line.size() && line[at + 1] == '"') {
        cell += '"';
        ++at;
      } else {
        ++at;
        break;
      }
    }
  }
  auto comma = line.find(',', at);
  if (comma == std::string_view::npos) comma = line.size();
  cell.append(line.substr(at, comma - at));
  at = comma + 1;
  return cell;
}

// The text of a cell written as a formula whose value is that text.
std::optional<std::string> formula_text(std::string_view cell) {
  if (cell.size() < 3 || cell.substr(0, 2) != "=\"" || cell.back() != '"') return std::nullopt;
  std::string out;
  auto inner = cell.substr(2, cell.size() - 3);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return out;
}

// What the page writes for a line break inside a cell: one space.
std::string on_one_line(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += ' ';
    } else if (s.substr(i, 3) == "\xE2\x80\xA8" || s.substr(i, 3) == "\xE2\x80\xA9") {
      i += 2;
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> csv_cells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t at = 0;
  do cells.push_back(next_cell(line, at));
  while (at <= line.size());
  return cells;
}

std::optional<std::size_t> serial_column(std::string_view header) {
  auto cells = csv_cells(header);
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (text::trim(cells[i]) == "Serial") return i;
  return std::nullopt;
}

bool row_holds_key(std::string_view line, std::string_view key, std::optional<std::size_t> column) {
  if (key.empty()) return false;
  const std::string wanted = on_one_line(key);
  auto cells = csv_cells(line);
  if (column) {
    if (*column >= cells.size()) return false;
    // A spreadsheet that saves the file again leaves the formula's value,
    // quoted or plain.
    const std::string& cell = cells[*column];
    return formula_text(cell).value_or(cell) == wanted;
  }
  for (const auto& cell : cells)
    if (formula_text(cell) == wanted) return true;
  return false;
}

}  // namespace tarnel::usb
