/*
 * Quotes each argument for Windows's standard argument parsing and joins them after the quoted
 * program name.
 */
#include "platform/windows_rules/command_line.h"

namespace tarnel::platform {

std::string quote_windows_argument(const std::string& arg) {
  const bool enclose = arg.empty() || arg.find_first_of(" \t") != std::string::npos;
  std::string out = enclose ? "\"" : "";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each stands for itself doubled.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(enclose ? backslashes * 2 : backslashes, '\\');
  if (enclose) out += '"';
  return out;
}

std::string windows_command_line(const std::string& program, const std::vector<std::string>& args) {
  std::string line = "\"" + program + "\"";
  for (const auto& a : args) line.append(" ").append(quote_windows_argument(a));
  return line;
}

}  // namespace tarnel::platform
