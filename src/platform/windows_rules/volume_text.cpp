/*
 * Pure text rules for Windows drives: a case-folded key for a mount, a component-wise path
 * comparison, and parsing of the USB drive-letter query's output.
 */
#include "platform/windows_rules/volume_text.h"

#include "json/text.h"

namespace tarnel::platform {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_separator(char c) { return c == '\\' || c == '/'; }

// Upper-cased components, with a leading separator kept as a component of its own.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> out;
  std::string part;
  auto flush = [&] {
    if (!part.empty()) out.push_back(std::move(part));
    part.clear();
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (is_separator(c)) {
      flush();
      // The root after a drive, or at the start, is part of what is named.
      bool root = i == 0 || (i == 2 && path[1] == ':');
      // A rooted path therefore differs from a relative one: \a and a do not match.
      if (root && (out.empty() || out.back() != "\\")) out.push_back("\\");
      continue;
    }
    part += upper(c);
  }
  flush();
  return out;
}

}  // namespace

// A PowerShell pipeline that prints one letter and colon per line, such as E:.
const char* const kUsbLettersScript =
    "Get-Disk | Where-Object BusType -eq 'USB' | Get-Partition | Where-Object DriveLetter | ForEach-Object { "
    "\"$($_.DriveLetter):\" }";

std::string windows_volume_key(std::string_view mount) {
  auto end = mount.find_last_not_of("\\/");
  // A mount made only of separators gives an empty key.
  return text::upper_ascii(end == std::string_view::npos ? std::string_view() : mount.substr(0, end + 1));
}

bool same_windows_path(std::string_view a, std::string_view b) { return components(a) == components(b); }

std::vector<std::string> usb_letter_set(std::string_view output) {
  std::vector<std::string> out;
  text::for_each_line(output, [&](std::string_view line) {
    auto letter = text::trim(line);
    if (!letter.empty()) out.push_back(text::upper_ascii(letter));
  });
  return out;
}

}  // namespace tarnel::platform
