// What the Windows window reads of a message the page posts, and the request
// addresses both windows serve files for, for any text the page can send.
#include <string>

#include "fuzz_input.h"
#include "host_core/app_address.h"
#include "host_core/asset_response.h"
#include "host_core/percent_decoding.h"
#include "host_core/script_call.h"
#include "json/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  std::string_view text = fuzz::as_text(data, size);
  if (auto posted = host::parse_posted_call(text)) {
    // Whatever was read came from a well-formed object: its texts are valid UTF-8.
    FUZZ_CHECK(text::valid_utf8(posted->call.name) == posted->call.name);
    FUZZ_CHECK(text::valid_utf8(posted->call.args) == posted->call.args);
  }
  // The start of a message too large to take: only whole, valid texts are read from it.
  if (auto head = host::parse_posted_head(text)) {
    FUZZ_CHECK(text::valid_utf8(head->call.name) == head->call.name);
    FUZZ_CHECK(head->call.args.empty() && head->call.args_too_large);
  }
  if (auto decoded = host::percent_decoded(text, "/")) {
    FUZZ_CHECK(decoded->size() <= text.size());
    FUZZ_CHECK(decoded->find('\0') == std::string::npos || text.find('\0') != std::string_view::npos);
  }
  // No table: every address is answered, and only with "not found".
  auto answer = host::respond_to_address({}, std::string(host::app_origin()) + std::string(text));
  FUZZ_CHECK(answer.status == 404);
  return 0;
}
