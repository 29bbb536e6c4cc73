#pragma once
// The page's side, one event a line ("verb rest"); "#" starts a comment.
// Lines after "again" are for a program the first one starts again.
#include <string>
#include <vector>

namespace standin {

struct Step {
  std::string verb;
  std::string rest;
};

// The scenario file named by TARNEL_STANDIN_SCENARIO, the part for this program.
std::vector<Step> read_scenario(bool started_again);

// The first word of `rest`, and what follows it.
std::pair<std::string, std::string> split_word(const std::string& rest);

}  // namespace standin
