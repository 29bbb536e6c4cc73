#include "host_core/app_address.h"

#include "json/text.h"

namespace tarnel::host {

std::string app_address(std::string_view page) { return std::string(app_origin()) + std::string(page); }

// Scheme and host are compared without regard to case, as addresses do.
bool is_app_address(std::string_view uri) {
  std::string_view origin = app_origin();
  return uri.size() >= origin.size() && text::iequals_ascii(uri.substr(0, origin.size()), origin);
}

}  // namespace tarnel::host
