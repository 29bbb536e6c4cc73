#pragma once
// Unicode's case mappings from our own generated table, so case mapping is
// the same on every platform and never depends on a locale or on the width
// of wchar_t. Private to the text helpers.
#include <cstdint>

namespace tarnel::text {

// Up to three characters; `count` of them are used.
struct CaseMapping {
  char32_t chars[3];
  std::uint8_t count;
};

// The full mappings without conditions ("ß" upper-cases to "SS", "İ"
// lower-cases to "i" and a combining dot); a character without one maps to
// itself.
CaseMapping lower_mapping(char32_t c);
CaseMapping upper_mapping(char32_t c);

}  // namespace tarnel::text
