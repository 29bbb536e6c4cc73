// The host's address checks: which addresses the desktop may open and which
// count as the window's own page, for any text the page can send.
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "host_core/page_origin.h"
#include "host_core/url_scope.h"
#include "json/json.h"

namespace {

using namespace tarnel;
using host::PageSource;

// The scopes the application context grants.
const std::vector<std::string>& scopes() {
  static const auto* loaded = [] {
    auto config = SortedJson::parse(std::ifstream(TARNEL_APP_CONFIG));
    return new std::vector<std::string>(config.at("permissions").at("open_url_scopes").get<std::vector<std::string>>());
  }();
  return *loaded;
}

bool has_control_or_space(std::string_view s) {
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7f) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url = fuzz::as_text(data, size);
  const auto& scope_list = scopes();
  if (auto opened = host::url_in_scopes(url, scope_list)) {
    FUZZ_CHECK(!has_control_or_space(*opened));
    // What is passed on is itself an address the check lets through, unchanged.
    FUZZ_CHECK(host::url_in_scopes(*opened, scope_list) == opened);
  }
  for (auto source : {PageSource::embedded, PageSource::dev_server}) {
    auto outside = host::openable_outside(url, scope_list, source);
    if (outside) FUZZ_CHECK(!host::is_own_page(source, *outside));
    (void)host::is_own_page(source, url);
  }
  return 0;
}
