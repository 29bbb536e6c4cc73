// The text helpers and number rules every reader of program output uses.
#include <algorithm>

#include "fuzz_input.h"
#include "json/numbers.h"
#include "json/text.h"

namespace {

using namespace tarnel;

// Text counts as valid when valid_utf8 hands it back unchanged.
bool is_valid(std::string_view s) { return text::valid_utf8(s) == s; }

// Callers pass only text already run through valid_utf8, so every result derived from it must stay
// valid too.
void check_valid_text(std::string_view v) {
  auto t = text::trim(v);
  FUZZ_CHECK(text::trim(t) == t);
  FUZZ_CHECK(is_valid(t));
  FUZZ_CHECK(is_valid(text::lower_unicode(v)));
  std::size_t chars = 0;
  // Stepping by char_length from byte 0 must land on exactly char_count characters.
  for (std::size_t i = 0; i < v.size(); i += text::char_length(v, i)) ++chars;
  FUZZ_CHECK(chars == text::char_count(v));
  // For limits of 0, 1, 5 and half the size, the prefix must fit within the limit, start v, and
  // never cut a character in two.
  for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{5}, v.size() / 2}) {
    auto p = text::utf8_prefix(v, max);
    FUZZ_CHECK(p.size() <= max && v.starts_with(p) && is_valid(p));
  }
  auto echo = text::echo_prefix(v);
  FUZZ_CHECK(is_valid(echo));
  // Text of at most 64 bytes is echoed whole; only longer text may be shortened.
  FUZZ_CHECK(v.size() > 64 || echo == v);
}

std::size_t count(std::string_view s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); }

void check_splitters(std::string_view s) {
  auto lines = text::lines(s);
  std::size_t breaks = count(s, '\n');
  // Empty text has no lines, and a final line feed closes the last line instead of opening an
  // empty one: "a\nb\n" has 2 breaks and 2 lines, while "a\nb" has 1 break and 2 lines.
  FUZZ_CHECK(lines.size() == (s.empty() ? 0 : s.ends_with('\n') ? breaks : breaks + 1));
  std::size_t seen = 0;
  text::for_each_line(s, [&](std::string_view line) {
    // for_each_line must yield the same lines as lines, in the same order.
    FUZZ_CHECK(seen < lines.size() && lines[seen] == line);
    ++seen;
  });
  FUZZ_CHECK(seen == lines.size());
  for (char separator : {',', '|', ' '}) {
    // Empty fields are kept, so n separators always give n + 1 fields; empty text gives one field.
    FUZZ_CHECK(text::split(s, separator).size() == count(s, separator) + 1);
    FUZZ_CHECK(text::split_trimmed(s, separator).size() == count(s, separator) + 1);
  }
  for (auto word : text::words(s)) FUZZ_CHECK(!word.empty() && text::trim(word) == word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::as_text(data, size);
  std::string valid = text::valid_utf8(s);
  FUZZ_CHECK(is_valid(valid));
  check_valid_text(valid);

  (void)text::trim(s);
  (void)text::skip_boms(s);
  (void)text::lower_unicode(s);
  // On raw bytes, char_length must advance at least one byte and never past the end, or this loop
  // would stall or overrun.
  for (std::size_t i = 0; i < s.size();) {
    auto len = text::char_length(s, i);
    FUZZ_CHECK(len >= 1 && len <= s.size() - i);
    i += len;
  }
  // Lowering ASCII letters must leave a case-insensitive ASCII comparison equal.
  FUZZ_CHECK(text::iequals_ascii(s, text::lower_ascii(s)));
  check_splitters(s);

  (void)json::parse_plain_u32(s);
  (void)json::parse_plain_i32(s);
  (void)json::parse_strict_decimal(s);
  (void)json::parse_strict_decimal_f32(s);
  if (auto d = json::parse_strict_decimal(s)) {
    (void)json::saturate_u64(*d);
    (void)json::saturate_u32(*d);
  }
  return 0;
}
