/*
 * UTF-8 helpers for program output, built on one decoder that gives each well-formed sequence or
 * the maximal ill-formed part. Validation, trimming, splitting, prefixes and case mapping all step
 * by the length decode_at reports, which is at least one byte, so a walk never stalls on bad
 * input. Trimming at the end decodes backwards by trying short lengths.
 */
#include "json/text.h"

#include <cstdint>
#include <optional>

#include "json/case_table.h"

namespace tarnel::text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at s[i], or 0 with `bad` set to the
// number of bytes forming the maximal ill-formed subpart.
std::size_t sequence_length(std::string_view s, std::size_t i, std::size_t& bad) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte alone is the ill-formed part unless the loop below accepts continuation bytes
  // after it.
  bad = 1;
  if (c < 0x80) return 1;
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  // Lead bytes 0x80 to 0xC1 and 0xF5 and up never start a sequence, so they fall through to the
  // ill-formed branch.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    // Only the first continuation byte is narrowed, which rules out overlong forms, surrogates and
    // values past the Unicode maximum; after E0, for example, only A0 to BF may follow.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    // A sequence cut off by the end of the text is ill-formed. `bad` then counts the bytes
    // accepted so far, so E2 82 at the end gives 2.
    if (i + k >= s.size()) return 0;
    unsigned char x = b(i + k);
    unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (x < l || x > h) return 0;
    bad = k + 1;
  }
  return need + 1;
}

std::optional<char32_t> decode_at(std::string_view s, std::size_t i, std::size_t& len) {
  std::size_t bad;
  len = sequence_length(s, i, bad);
  if (len == 0) {
    len = bad;
    return std::nullopt;
  }
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  if (len == 1) return b(i);
  // The lead byte keeps its low 7 - len bits (0x1F for two bytes, 0x0F for three, 0x07 for four),
  // and each continuation byte adds six bits.
  char32_t cp = b(i) & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
  return cp;
}

bool is_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Byte length of the white-space character ending at `end`, or 0.
std::size_t space_before(std::string_view s, std::size_t end) {
  // A white-space character is at most three bytes long, so only lengths one to three are tried.
  // The first length that decodes exactly up to `end` decides, and a four-byte character ending
  // there gives 0.
  for (std::size_t len = 1; len <= 3 && len <= end; ++len) {
    std::size_t n;
    auto cp = decode_at(s, end - len, n);
    if (cp && n == len) return is_space(*cp) ? len : 0;
  }
  return 0;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_mapping(std::string& out, const CaseMapping& m) {
  // Writes the mapping's `count` characters, so one character may become several.
  for (std::uint8_t k = 0; k < m.count; ++k) append_utf8(out, m.chars[k]);
}

// Each well-formed character through `map`; ill-formed bytes kept as they are.
template <class Map>
std::string map_chars(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len;
    auto c = decode_at(utf8, i, len);
    if (c) {
      map(*c, out);
    } else {
      out.append(utf8.substr(i, len));
    }
    i += len;
  }
  return out;
}

}  // namespace

std::string valid_utf8(std::string_view bytes) {
  // Plain ASCII, the common case, is valid as it stands; only the rest is decoded.
  std::size_t ascii = 0;
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
  std::string out(bytes.substr(0, ascii));
  if (ascii == bytes.size()) return out;
  out.reserve(bytes.size());
  for (std::size_t i = ascii; i < bytes.size();) {
    std::size_t len;
    if (decode_at(bytes, i, len)) {
      out.append(bytes.substr(i, len));
    } else {
      // Each maximal ill-formed part becomes a single replacement, not one per byte.
      out.append(kReplacement);
    }
    i += len;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t len;
    auto cp = decode_at(s, start, len);
    if (!cp || !is_space(*cp)) break;
    start += len;
  }
  std::size_t end = s.size();
  while (end > start) {
    std::size_t len = space_before(s, end);
    if (len == 0) break;
    end -= len;
  }
  return s.substr(start, end - start);
}

std::string_view skip_boms(std::string_view s) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  while (s.substr(0, bom.size()) == bom) s.remove_prefix(bom.size());
  return s;
}

std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx). On ill-formed input, that is a
  // count of bytes, not of characters.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::size_t char_length(std::string_view s, std::size_t i) {
  std::size_t len;
  // For any i inside the text the length is at least one, so callers stepping by it always
  // advance.
  decode_at(s, i, len);
  return len;
}

std::string utf8_prefix(std::string_view s, std::size_t max_bytes) {
  std::size_t end = 0;
  while (end < s.size()) {
    std::size_t next = end + char_length(s, end);
    // A character that would cross the limit ends the prefix, so "aé" with max_bytes 2 gives "a",
    // never a split sequence.
    if (next > max_bytes) break;
    end = next;
  }
  return std::string(s.substr(0, end));
}

std::string echo_prefix(std::string_view s) {
  constexpr std::size_t kEchoBytes = 64;
  if (s.size() <= kEchoBytes) return std::string(s);
  return utf8_prefix(s, kEchoBytes) + "\u2026";
}

std::vector<std::string_view> lines(std::string_view s) {
  std::vector<std::string_view> out;
  for_each_line(s, [&](std::string_view line) { out.push_back(line); });
  return out;
}

std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> out;
  while (true) {
    // "a,,b" gives "a", "", "b". An empty text gives one empty piece, and so does a trailing
    // separator at the end.
    auto at = s.find(separator);
    out.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> split_trimmed(std::string_view s, char separator) {
  auto out = split(s, separator);
  for (auto& piece : out) piece = trim(piece);
  return out;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len;
    auto cp = decode_at(s, i, len);
    // Ill-formed bytes are never white space, so they stay inside words.
    if (cp && is_space(*cp)) {
      if (i > start) out.push_back(s.substr(start, i - start));
      // Runs of blanks add no empty words, since a piece is pushed only when i > start.
      start = i + len;
    }
    i += len;
  }
  if (start < s.size()) out.push_back(s.substr(start));
  return out;
}

bool iequals_ascii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && lower_ascii(a) == lower_ascii(b);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string lower_unicode(std::string_view utf8) {
  return map_chars(utf8, [](char32_t c, std::string& out) {
    if (c < 0x80) {
      // ASCII is mapped inline; lower_mapping is consulted only from 0x80 up.
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    } else {
      append_mapping(out, lower_mapping(c));
    }
  });
}

std::string upper_unicode(std::string_view utf8) {
  return map_chars(utf8, [](char32_t c, std::string& out) {
    if (c < 0x80) {
      out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    } else {
      append_mapping(out, upper_mapping(c));
    }
  });
}

}  // namespace tarnel::text
