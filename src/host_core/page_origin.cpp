#include "host_core/page_origin.h"

#include "host_core/app_address.h"
#include "json/text.h"

namespace tarnel::host {
namespace {

constexpr std::string_view kDevServerOrigin = "http://localhost:1420/";

}  // namespace

std::string origin_of(PageSource source) {
  return source == PageSource::dev_server ? std::string(kDevServerOrigin) : app_address("");
}

PageSource page_source() {
#ifdef TARNEL_DEV_SERVER
  return PageSource::dev_server;
#else
  return PageSource::embedded;
#endif
}

// The development server serves the window's page at its root.
std::string page_address(PageSource source, std::string_view page) {
  if (source == PageSource::dev_server) return std::string(kDevServerOrigin);
  return app_address(page);
}

// Scheme and host are compared without regard to case, as addresses do;
// the origin's closing slash keeps look-alikes (other ports, "user@" hosts) out.
bool is_own_page(PageSource source, std::string_view uri) {
  std::string origin = origin_of(source);
  return uri.size() >= origin.size() && text::iequals_ascii(uri.substr(0, origin.size()), origin);
}

std::string own_page_pattern(PageSource source) { return origin_of(source) + "*"; }

}  // namespace tarnel::host
