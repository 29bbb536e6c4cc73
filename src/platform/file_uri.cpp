/*
 * Builds a file URI by percent-encoding each path byte outside letters, digits, "-._~" and "/", as
 * two uppercase hex digits.
 */
#include "platform/desktop.h"

namespace tarnel::platform {

std::string file_uri(const std::string& absolute_path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : absolute_path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
      continue;
    }
    out += '%';
    // A space (0x20) becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

}  // namespace tarnel::platform
