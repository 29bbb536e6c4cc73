#pragma once
// C++ source text for generated tables.
#include <string>
#include <string_view>

namespace tarnel::tools {

// A string literal holding exactly these bytes; octal escapes keep it
// independent of the source character set.
inline std::string c_literal(std::string_view bytes) {
  static const char* digits = "01234567";
  std::string out = "\"";
  for (unsigned char c : bytes) {
    bool plain = c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?';
    if (plain) {
      out += char(c);
      continue;
    }
    out += '\\';
    out += digits[(c >> 6) & 7];
    out += digits[(c >> 3) & 7];
    out += digits[c & 7];
  }
  return out + "\"";
}

}  // namespace tarnel::tools
