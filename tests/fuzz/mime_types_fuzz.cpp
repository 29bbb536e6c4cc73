// The MIME type lookup of the embedded files, by any path.
#include "fuzz_input.h"
#include "host_core/mime_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  FUZZ_CHECK(!host::mime_type_for(fuzz::as_text(data, size)).empty());
  return 0;
}
