#pragma once
// Semantic versions (2.0.0) and their precedence.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::update {

struct Semver {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release
};

// Nothing for a text that is not a version: no "v" prefix, no leading zeros,
// no missing parts. Build metadata ("+...") is accepted and ignored.
std::optional<Semver> parse_semver(std::string_view text);

// Below 0, 0 or above 0 as a has lower, equal or higher precedence than b.
int compare(const Semver& a, const Semver& b);

}  // namespace tarnel::update
