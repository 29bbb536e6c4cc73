/*
 * Lower-cases a URL's scheme and host in ASCII so the two compare alike.
 */
#include "json/text.h"
#include "platform/http.h"

namespace tarnel::platform {

UrlParts url_parts(std::string_view scheme, std::string_view host) {
  // "[::1]" becomes "::1"; a lone "[" is kept.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return UrlParts{text::lower_ascii(scheme), text::lower_ascii(host)};
}

}  // namespace tarnel::platform
