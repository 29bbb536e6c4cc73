#pragma once
// Which row of the stock file is a device's: its key stands in the row's
// serial cell, as the page writes it (="KEY") or as a spreadsheet leaves it
// ("KEY" or KEY), never merely somewhere in the line, where a model name may
// hold the same text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::usb {

// The cells of one CSV line, unquoted.
std::vector<std::string> csv_cells(std::string_view line);

// The column titled "Serial" in the header line; nothing when it has none.
std::optional<std::size_t> serial_column(std::string_view header);

// Whether `line` is the row of `key`: its serial cell reads ="KEY", "KEY" or
// KEY; where the header names no serial column, any of its cells reads ="KEY".
bool row_holds_key(std::string_view line, std::string_view key, std::optional<std::size_t> serial_column);

}  // namespace tarnel::usb
