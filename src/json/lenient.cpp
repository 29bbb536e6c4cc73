/*
 * Tolerant readers for JSON printed by scripts. parse_output turns trimmed text into a Json or
 * nothing, and member looks a key up in an object, treating a non-object, a missing key and a null
 * alike as absent. The typed readers build on member and return nothing for any other JSON type,
 * so one odd field never fails a whole reply. Strings taken from the JSON are capped at
 * kMaxFieldBytes.
 */
#include "json/lenient.h"

#include "json/text.h"

namespace tarnel::json {

std::optional<Json> parse_output(std::string_view output, bool skip_bom) {
  std::string_view body = text::trim(output);
  if (skip_bom) body = text::trim(text::skip_boms(body));
  // Only the readers that ask for it accept a leading byte-order mark (the
  // JSON reader would otherwise skip one on its own).
  if (body.empty() || text::skip_boms(body).size() != body.size()) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, which is turned into
  // nothing below.
  Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// Cut by utf8_prefix at kMaxFieldBytes; shorter text is returned whole.
std::string capped_field(std::string_view text) { return text::utf8_prefix(text, kMaxFieldBytes); }

std::vector<Json> json_as_list(const Json& value) {
  if (value.is_null()) return {};
  // Items are copied, so the list does not refer into the parsed document.
  if (value.is_array()) return std::vector<Json>(value.begin(), value.end());
  return {value};
}

std::vector<Json> member_list(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  return m ? json_as_list(*m) : std::vector<Json>{};
}

std::vector<std::string> json_string_items(const Json& object, std::string_view key) {
  std::vector<std::string> out;
  for (const Json& item : member_list(object, key))
    if (item.is_string()) out.push_back(capped_field(item.get_ref<const std::string&>()));
  return out;
}

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> member_text(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  return capped_field(m->get_ref<const std::string&>());
}

std::optional<std::string> member_trimmed(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  // Trimming comes before the cap, so surrounding blanks do not count toward the 64 KiB.
  std::string_view t = text::trim(m->get_ref<const std::string&>());
  if (t.empty()) return std::nullopt;
  return capped_field(t);
}

std::optional<bool> member_bool(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

std::optional<double> member_number(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m || !m->is_number()) return std::nullopt;
  // Integers come back as doubles, so values past 2^53 lose precision.
  return m->get<double>();
}

std::optional<std::int64_t> member_int(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m) return std::nullopt;
  if (m->is_number_unsigned()) {
    auto v = m->get<std::uint64_t>();
    // An unsigned value past INT64_MAX gives nothing rather than wrapping to a negative number.
    if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (m->is_number_integer()) return m->get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> member_u64(const Json& object, std::string_view key) {
  const Json* m = member(object, key);
  if (!m) return std::nullopt;
  if (m->is_number_unsigned()) return m->get<std::uint64_t>();
  // Negative integers and any float, even 3.0, give nothing.
  if (m->is_number_integer() && m->get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(m->get<std::int64_t>());
  return std::nullopt;
}

std::optional<std::string> member_enum_name(const Json& object, std::string_view key,
                                            std::span<const EnumName> names) {
  // A string is returned as printed, without checking it against the table. An integer is looked
  // up, and the first matching entry wins.
  if (auto text = member_text(object, key)) return text;
  auto number = member_int(object, key);
  if (!number) return std::nullopt;
  for (const auto& n : names)
    if (n.number == *number) return std::string(n.name);
  return std::nullopt;
}

}  // namespace tarnel::json
