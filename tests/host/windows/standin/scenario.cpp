/*
 * Reads the scenario file into the steps for this program. Blank lines and lines starting with '#'
 * are skipped, and every other line is split into a verb and the rest. An "again" line switches
 * from the first program's steps to the restarted program's steps.
 */
#include "scenario.h"

#include <cstdlib>
#include <fstream>

namespace standin {

// "  navigate  a b" gives {"navigate", "a b"}; a line of only spaces gives two empty strings.
std::pair<std::string, std::string> split_word(const std::string& rest) {
  auto start = rest.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  auto end = rest.find(' ', start);
  if (end == std::string::npos) return {rest.substr(start), ""};
  auto after = rest.find_first_not_of(' ', end);
  return {rest.substr(start, end - start), after == std::string::npos ? "" : rest.substr(after)};
}

std::vector<Step> read_scenario(bool started_again) {
  std::vector<Step> steps;
  const char* path = std::getenv("TARNEL_STANDIN_SCENARIO");
  if (!path) return steps;
  std::ifstream in(path, std::ios::binary);
  bool again = false;
  for (std::string line; std::getline(in, line);) {
    // Drops the carriage return of CRLF files, so verbs compare cleanly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto [verb, rest] = split_word(line);
    if (verb == "again") {
      again = true;
      continue;
    }
    if (again == started_again) steps.push_back({verb, rest});
  }
  return steps;
}

}  // namespace standin
