#pragma once
// Reading script output member by member: a missing, null or mistyped member
// is absent and never fails the whole reply.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace tarnel::json {

// Trims the output (and skips leading byte-order marks when asked) and parses
// it; nothing when it is empty or not JSON.
std::optional<Json> parse_output(std::string_view output, bool skip_bom = false);

// null gives no items, an array its items, anything else that one value
// (PowerShell prints a collection of one as a single object).
std::vector<Json> json_as_list(const Json& value);

// A member's items by json_as_list; none for a missing or null member.
std::vector<Json> member_list(const Json& object, std::string_view key);
// The items of member_list that are JSON strings, each capped, in order; so
// a single string printed without brackets is a list of one.
std::vector<std::string> json_string_items(const Json& object, std::string_view key);

// No field of any program's output comes near this; a longer text is cut
// here (at a character's start), so a flood never passes on whole.
inline constexpr std::size_t kMaxFieldBytes = 64u << 10;
std::string capped_field(std::string_view text);

const Json* member(const Json& object, std::string_view key);
// A JSON string, capped.
std::optional<std::string> member_text(const Json& object, std::string_view key);
// A JSON string trimmed of Unicode white space; absent when that leaves nothing.
std::optional<std::string> member_trimmed(const Json& object, std::string_view key);
std::optional<bool> member_bool(const Json& object, std::string_view key);
// Any JSON number, integer or not.
std::optional<double> member_number(const Json& object, std::string_view key);
// A JSON integer (signed or unsigned) that fits an int64.
std::optional<std::int64_t> member_int(const Json& object, std::string_view key);
// A JSON integer of 0 or more.
std::optional<std::uint64_t> member_u64(const Json& object, std::string_view key);

// A CIM enumeration, which Windows PowerShell 5.1 prints as its number and
// PowerShell 7 may print as its name.
struct EnumName {
  std::int64_t number;
  std::string_view name;
};
// The member's name: a JSON string as it is, an integer through the table;
// nothing for an integer the table lacks, or any other value.
std::optional<std::string> member_enum_name(const Json& object, std::string_view key,
                                            std::span<const EnumName> names);

}  // namespace tarnel::json
