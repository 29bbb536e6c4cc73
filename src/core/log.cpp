#include "core/log.h"

#include <cstdio>
#include <string>

#include "json/text.h"

namespace tarnel::core {

void log_failure(std::string_view where, std::string_view what) {
  std::string line = "tarnel: " + text::echo_prefix(where) + ": " + text::valid_utf8(what) + "\n";
  // One write per line keeps lines of different threads apart.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace tarnel::core
