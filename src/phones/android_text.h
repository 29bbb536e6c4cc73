#pragma once
// Reading the texts that Android's shell commands print (getprop, dumpsys,
// service call, df): the few rules the Android, battery and headset readers
// share. Lines and words are the shared ones of json/text.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::phones {

// The rest of the first trimmed line that begins with `key`, with every ":"
// right after the key skipped, trimmed; nothing when no line begins with it.
std::optional<std::string> value_after_key(std::string_view text, std::string_view key);

// Brackets at both ends dropped, then the whole trimmed text as a decimal
// number; nothing for anything else, a trailing unit included.
std::optional<double> parse_number(const std::optional<std::string>& text);

// The number after `key` in the first comma-separated segment that begins with
// the key and parses.
std::optional<double> number_after_key(std::string_view text, std::string_view key);

// The value of the first ", "-separated segment of `line` that begins with
// `key`, with every ":" right after the key skipped, trimmed.
std::optional<std::string> line_field(std::string_view line, std::string_view key);

// The ASCII digits of the texts between pairs of single quotes, in order.
std::string imei_from_parcel(std::string_view text);

// Exactly 15 ASCII digits whose Luhn check holds.
bool valid_imei(std::string_view text);

// Six colon-separated pairs of hexadecimal digits, neither 02:00:00:00:00:00
// nor all zero; the address in upper case.
std::optional<std::string> valid_mac(std::string_view text);

}  // namespace tarnel::phones
