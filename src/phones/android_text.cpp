/*
 * Small parsers for the text that Android shell commands print. after_key is the common step: it
 * checks that the text begins with the key, skips any colons after the key, and trims the rest.
 * Whole texts are read line by line, and single lines are split into comma-separated segments. The
 * IMEI and MAC checks accept only well-formed values.
 */
#include "phones/android_text.h"

#include "json/numbers.h"
#include "json/text.h"

namespace tarnel::phones {
namespace {

std::string_view skip_colons(std::string_view s) {
  while (!s.empty() && s.front() == ':') s.remove_prefix(1);
  return s;
}

std::optional<std::string> after_key(std::string_view segment, std::string_view key) {
  if (!segment.starts_with(key)) return std::nullopt;
  return std::string(text::trim(skip_colons(segment.substr(key.size()))));
}

// There is always at least one piece. Empty input gives one empty view, "a,,b" gives "a", "" and
// "b", and a separator at the end gives an empty last piece.
std::vector<std::string_view> split_at(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    auto at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + sep.size();
  }
}

}  // namespace

std::optional<std::string> value_after_key(std::string_view text, std::string_view key) {
  std::optional<std::string> found;
  text::for_each_line(text, [&](std::string_view line) {
    found = after_key(text::trim(line), key);
    // The callback answers true while nothing is found, and false at the first line that yields a
    // value.
    return !found;
  });
  return found;
}

std::optional<double> parse_number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  // Brackets are stripped before parsing, so "[87]" reads as 87. "87%" still gives nothing.
  auto bracket = [](char c) { return c == '[' || c == ']'; };
  while (!s.empty() && bracket(s.front())) s.remove_prefix(1);
  while (!s.empty() && bracket(s.back())) s.remove_suffix(1);
  return json::parse_strict_decimal(text::trim(s));
}

std::optional<double> number_after_key(std::string_view text, std::string_view key) {
  for (auto segment : split_at(text, ",")) {
    auto value = after_key(text::trim(segment), key);
    if (!value) continue;
    // A segment that has the key but whose value does not parse is passed over. In "Capacity: n/a,
    // Capacity: 4000", the result is 4000.
    if (auto n = json::parse_strict_decimal(*value)) return n;
  }
  return std::nullopt;
}

std::optional<std::string> line_field(std::string_view line, std::string_view key) {
  for (auto segment : split_at(line, ", ")) {
    if (auto value = after_key(text::trim(segment), key)) return value;
  }
  return std::nullopt;
}

// Pieces at odd indices lie between quotes. "x '12.3' y '45' z" splits into "x ", "12.3", " y ",
// "45" and " z", which gives the digits "12345".
std::string imei_from_parcel(std::string_view text) {
  std::string digits;
  auto segments = split_at(text, "'");
  for (std::size_t i = 1; i < segments.size(); i += 2) {
    for (char c : segments[i])
      if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

bool valid_imei(std::string_view text) {
  if (text.size() != 15) return false;
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    int d = c - '0';
    // The Luhn rule doubles every digit at an odd index and subtracts 9 from results above 9: a 7
    // becomes 14, then 5. The total must be a multiple of 10.
    if (i % 2 == 1) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  return sum % 10 == 0;
}

std::optional<std::string> valid_mac(std::string_view raw) {
  std::string mac = text::lower_ascii(text::trim(raw));
  if (mac.size() != 17) return std::nullopt;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    char c = mac[i];
    // There are 17 characters: six pairs with colons at indices 2, 5, 8, 11 and 14.
    bool colon_place = i % 3 == 2;
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (colon_place ? c != ':' : !hex) return std::nullopt;
  }
  if (mac == "02:00:00:00:00:00" || mac == "00:00:00:00:00:00") return std::nullopt;
  return text::upper_ascii(mac);
}

}  // namespace tarnel::phones
