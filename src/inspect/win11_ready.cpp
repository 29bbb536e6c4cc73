/*
 * Judges Windows 11 CPU support from the processor name alone. The name is lower-cased and checked
 * against patterns in a fixed order, and the first pattern that matches hands the name to one
 * reader, whose answer is returned even when it is nothing. Core Ultra and Snapdragon names pass
 * outright. Otherwise an "Nth gen" phrase, an Intel Core model number or a Ryzen model digit
 * decides, and a name matching none gives nothing.
 */
#include "inspect/win11_ready.h"

#include <charconv>
#include <cstdint>

#include "json/text.h"

namespace tarnel::inspect {
namespace {

// The lowest generation accepted from "th gen" names and Core model numbers; Ryzen names use their
// own digit test.
constexpr std::uint32_t kFirstSupportedGeneration = 8;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::optional<bool> at_least_supported(std::string_view digits) {
  std::uint32_t generation = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), generation);
  // Empty text, overflow or a trailing non-digit gives nothing rather than a partial number.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return generation >= kFirstSupportedGeneration;
}

// "11th gen intel(r) core(tm) i5-1135g7": the number before "th gen".
std::optional<bool> from_th_gen(std::string_view name, std::size_t at) {
  // Walks back over the digits just before "th gen": in "11th gen", at is 2 and start reaches 0,
  // giving "11", which passes.
  if (at == 0) return std::nullopt;
  std::size_t start = at;
  while (start > 0 && is_digit(name[start - 1])) --start;
  // No digits right before the phrase means the generation is unknown.
  if (start == at) return std::nullopt;
  return at_least_supported(name.substr(start, at - start));
}

// "i7-8550u" is generation 8, "i7-10750h" 10. Four digits after a leading 1
// (i7-1065g7, i5-1235u) are the ten-and-later mobile numbers, never a first
// generation part, whose model numbers have three digits.
std::optional<bool> from_core_model(std::string_view name) {
  auto dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view second = name.substr(dash + 1);
  // The model ends at a second dash, if there is one.
  second = second.substr(0, second.find('-'));
  std::string digits = leading_digits(second);
  // Fewer than four digits gives nothing, so a three-digit model is unknown rather than rejected.
  if (digits.size() < 4) return std::nullopt;
  bool two_digit_generation = digits[0] == '1' && (digits.size() == 5 || digits.size() == 4);
  // "8550u" gives "8550", first digit 8, which passes. "10750h" gives "10" and "1235u" gives "12".
  return at_least_supported(std::string_view(digits).substr(0, two_digit_generation ? 2 : 1));
}

// "amd ryzen 5 3600 6-core processor": the model number's first digit.
std::optional<bool> from_ryzen(std::string_view name) {
  for (std::string_view word : text::words(name)) {
    // The first word of four or more characters that starts with a digit is taken as the model.
    // "3600" passes with 3, and "1600" fails.
    if (word.size() >= 4 && is_digit(word[0])) return word[0] >= '2';
  }
  return std::nullopt;
}

}  // namespace

std::string leading_digits(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && is_digit(s[n])) ++n;
  return std::string(s.substr(0, n));
}

std::optional<bool> win11_cpu_supported(std::string_view processor_name) {
  std::string name = text::lower_unicode(processor_name);
  if (contains(name, "core(tm) ultra") || contains(name, "core ultra") || contains(name, "snapdragon")) return true;
  // An "Nth gen" phrase decides alone: its answer, even nothing, is returned without trying the
  // model-number readers.
  if (auto at = name.find("th gen"); at != std::string::npos) return from_th_gen(name, at);
  if (contains(name, "intel") && contains(name, "core")) return from_core_model(name);
  if (contains(name, "ryzen")) return from_ryzen(name);
  return std::nullopt;
}

}  // namespace tarnel::inspect
