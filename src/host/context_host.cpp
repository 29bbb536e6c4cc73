#include "host/context_host.h"

#include <algorithm>

#include "host_core/opener.h"

namespace tarnel::host {

bool ContextHost::granted(std::string_view permission) const {
  const auto& list = context_.granted_commands;
  return std::find(list.begin(), list.end(), permission) != list.end();
}

std::optional<std::string> ContextHost::open_url(const std::string& url) {
  return open_outside(url, context_.open_url_scopes);
}

}  // namespace tarnel::host
