#pragma once
// Inventory rows and sections: a dictionary key with a raw value, or with a
// format key and its arguments; the front end translates and formats them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::inspect {

struct InventoryRow {
  std::string key;
  std::string value;  // never empty
  std::vector<std::string> args;
  std::optional<std::string> fmt;
};
// `fmt` is left out when the row has none, `args` when it is empty.
void to_json(Json& j, const InventoryRow& row);

struct InventorySection {
  std::string id;
  std::vector<InventoryRow> rows;  // never empty
};
void to_json(Json& j, const InventorySection& section);

// A member of an object as text: booleans and numbers written out, a string
// as is; anything else (or no such member) is the empty text.
std::string json_field_text(const Json& value, std::string_view member);

// A row of the trimmed text; none when that is empty.
std::optional<InventoryRow> text_row(std::string key, std::string_view text);
// A row of one or two parts joined with " · "; none when every part is blank.
std::optional<InventoryRow> joined_row(std::string key, std::string fmt, std::vector<std::string> parts);
// The rows that exist; none when no row is left.
std::optional<InventorySection> make_section(std::string id, std::vector<std::optional<InventoryRow>> rows);

}  // namespace tarnel::inspect
