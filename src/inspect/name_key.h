#pragma once
// Comparing program names without regard to letter case.
#include <string>
#include <string_view>

namespace tarnel::inspect {

// The text mapped to lower case by the full Unicode mapping (so "İ" becomes
// "i" and a combining dot); valid UTF-8 in, UTF-8 out.
std::string lower_unicode(std::string_view utf8);

}  // namespace tarnel::inspect
