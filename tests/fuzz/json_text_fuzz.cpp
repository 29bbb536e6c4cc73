// The text helpers and number rules every reader of program output uses.
#include "fuzz_input.h"
#include "json/numbers.h"
#include "json/text.h"

namespace {

using namespace tarnel;

bool is_valid(std::string_view s) { return text::valid_utf8(s) == s; }

void check_valid_text(std::string_view v) {
  auto t = text::trim(v);
  FUZZ_CHECK(text::trim(t) == t);
  FUZZ_CHECK(is_valid(t));
  FUZZ_CHECK(is_valid(text::lower_unicode(v)));
  std::size_t chars = 0;
  for (std::size_t i = 0; i < v.size(); i += text::char_length(v, i)) ++chars;
  FUZZ_CHECK(chars == text::char_count(v));
  for (std::size_t max : {std::size_t{0}, std::size_t{1}, std::size_t{5}, v.size() / 2}) {
    auto p = text::utf8_prefix(v, max);
    FUZZ_CHECK(p.size() <= max && v.starts_with(p) && is_valid(p));
  }
  auto echo = text::echo_prefix(v);
  FUZZ_CHECK(is_valid(echo));
  FUZZ_CHECK(v.size() > 64 || echo == v);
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
  for (std::size_t i = 0; i < s.size();) {
    auto len = text::char_length(s, i);
    FUZZ_CHECK(len >= 1 && len <= s.size() - i);
    i += len;
  }
  FUZZ_CHECK(text::iequals_ascii(s, text::lower_ascii(s)));

  (void)json::parse_plain_u32(s);
  (void)json::parse_plain_i32(s);
  (void)json::parse_strict_decimal(s);
  (void)json::parse_strict_decimal_f32(s);
  return 0;
}
