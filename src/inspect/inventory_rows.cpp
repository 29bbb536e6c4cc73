/*
 * Builds inventory rows and sections and writes them to JSON. text_row and joined_row return no
 * row for blank input, and make_section drops absent rows and returns no section when none are
 * left, so blanks vanish at each level.
 */
#include "inspect/inventory_rows.h"

#include <charconv>

#include "json/lenient.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

constexpr const char* kPartSeparator = " \u00b7 ";

// Unsigned is tested first so values above the signed range keep their digits. Non-integers use
// to_chars's shortest round-trip form, so 2.5 prints "2.5".
std::string number_text(const Json& v) {
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v.get<double>());
  return std::string(buf, res.ptr);
}

}  // namespace

// A non-object, a missing member, and null, array or object members all give empty text. Strings
// pass through capped_field.
std::string json_field_text(const Json& value, std::string_view member) {
  if (!value.is_object()) return {};
  auto it = value.find(member);
  if (it == value.end()) return {};
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  if (it->is_number()) return number_text(*it);
  if (it->is_string()) return json::capped_field(it->get_ref<const std::string&>());
  return {};
}

std::optional<InventoryRow> text_row(std::string key, std::string_view text) {
  auto trimmed = text::trim(text);
  if (trimmed.empty()) return std::nullopt;
  return InventoryRow{std::move(key), json::capped_field(trimmed), {}, std::nullopt};
}

// Blank parts still take their place and separator; the row is dropped only when every part trims
// to nothing. The untrimmed parts are kept as args for the front end's format.
std::optional<InventoryRow> joined_row(std::string key, std::string fmt, std::vector<std::string> parts) {
  bool any = false;
  std::string value;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!text::trim(parts[i]).empty()) any = true;
    if (i > 0) value += kPartSeparator;
    value += parts[i];
  }
  if (!any) return std::nullopt;
  return InventoryRow{std::move(key), std::move(value), std::move(parts), std::move(fmt)};
}

std::optional<InventorySection> make_section(std::string id, std::vector<std::optional<InventoryRow>> rows) {
  InventorySection s{std::move(id), {}};
  for (auto& r : rows)
    if (r) s.rows.push_back(std::move(*r));
  // A section with no rows is reported as none, so callers skip it with one test.
  if (s.rows.empty()) return std::nullopt;
  return s;
}

void to_json(Json& j, const InventoryRow& row) {
  j["key"] = row.key;
  j["value"] = row.value;
  // Optional members are left out rather than written as null or an empty array.
  if (row.fmt) j["fmt"] = *row.fmt;
  if (!row.args.empty()) j["args"] = row.args;
}

void to_json(Json& j, const InventorySection& section) {
  j["id"] = section.id;
  j["rows"] = section.rows;
}

}  // namespace tarnel::inspect
