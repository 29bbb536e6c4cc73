/*
 * Answers identity and grants from the application context it references.
 */
#include "host/context_host.h"

#include <algorithm>

namespace tarnel::host {

bool ContextHost::granted(std::string_view permission) const {
  const auto& list = context_.granted_commands;
  // An exact, linear match.
  return std::find(list.begin(), list.end(), permission) != list.end();
}

}  // namespace tarnel::host
