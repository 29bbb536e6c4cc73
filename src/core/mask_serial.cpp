/*
 * Masks a serial number after repairing its UTF-8 and trimming it, and counts characters rather
 * than bytes.
 */
#include "core/mask_serial.h"

#include "json/text.h"

namespace tarnel::core {
namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";

// Byte offset of the n-th character of valid UTF-8.
std::size_t offset_of(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them, so only lead bytes are
    // counted; past the end, the string's size is returned.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (n-- == 0) return i;
  }
  return i;
}

}  // namespace

std::string mask_serial(std::string_view serial) {
  std::string valid = text::valid_utf8(serial);
  std::string_view s = text::trim(valid);
  std::size_t count = text::char_count(s);
  std::string out;
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i) out += kBullet;
    return out;
  }
  out.append(s.substr(0, offset_of(s, 4)));
  for (int i = 0; i < 4; ++i) out += kBullet;
  // For "ABCD12345XYZ" (12 characters) this keeps "ABCD", then the tail from character 9, which is
  // "XYZ".
  out.append(s.substr(offset_of(s, count - 3)));
  return out;
}

}  // namespace tarnel::core
