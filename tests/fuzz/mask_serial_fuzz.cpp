// Serial masking: any bytes give valid UTF-8 that keeps at most 4 + 3 characters.
#include "core/mask_serial.h"
#include "fuzz_input.h"
#include "json/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  std::string_view s = fuzz::as_text(data, size);
  std::string masked = core::mask_serial(s);
  FUZZ_CHECK(text::valid_utf8(masked) == masked);
  std::size_t chars = text::char_count(text::trim(text::valid_utf8(s)));
  FUZZ_CHECK(text::char_count(masked) == (chars < 8 ? chars : 11));
  return 0;
}
