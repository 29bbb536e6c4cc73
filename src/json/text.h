#pragma once
// Text helpers shared by every reader of program output.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tarnel::text {

// Replaces every ill-formed UTF-8 sequence with U+FFFD.
std::string valid_utf8(std::string_view bytes);

// Trims Unicode white space (as UTF-8) at both ends.
std::string_view trim(std::string_view s);

// Skips every leading U+FEFF.
std::string_view skip_boms(std::string_view s);

// Number of Unicode scalar values in valid UTF-8.
std::size_t char_count(std::string_view s);

// Byte length of the character at s[i]: its well-formed sequence, else the
// ill-formed part that valid_utf8 replaces.
std::size_t char_length(std::string_view s, std::size_t i);

// The longest prefix of whole characters that fits in max_bytes.
std::string utf8_prefix(std::string_view s, std::size_t max_bytes);

// What an error may echo of an outside text: a short prefix, "…" when cut.
std::string echo_prefix(std::string_view s);

// Calls `f` with each line of a text, split at line feeds; a carriage
// return before a line feed belongs to the break. A final line feed ends
// the last line, and an empty text has none. An `f` that returns a bool
// stops the walk by returning false.
template <class F>
void for_each_line(std::string_view s, F&& f) {
  while (!s.empty()) {
    auto lf = s.find('\n');
    std::string_view line = s.substr(0, lf);
    if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view>, bool>) {
      if (!f(line)) break;
    } else {
      f(line);
    }
    if (lf == std::string_view::npos) break;
    s.remove_prefix(lf + 1);
  }
}
std::vector<std::string_view> lines(std::string_view s);

// The pieces between separators, in order; a text without one is one piece.
std::vector<std::string_view> split(std::string_view s, char separator);
// The same pieces, each trimmed.
std::vector<std::string_view> split_trimmed(std::string_view s, char separator);
// The runs of text between Unicode white space; empty pieces are skipped.
std::vector<std::string_view> words(std::string_view s);

bool iequals_ascii(std::string_view a, std::string_view b);
std::string lower_ascii(std::string_view s);
std::string upper_ascii(std::string_view s);

// Unicode's full case mappings without conditions, the same on every
// platform: "İ" lower-cases to "i" and a combining dot, "ß" upper-cases to
// "SS". Ill-formed bytes are kept as they are.
std::string lower_unicode(std::string_view utf8);
std::string upper_unicode(std::string_view utf8);

}  // namespace tarnel::text
