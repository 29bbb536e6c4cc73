// The reply writer: any value a record can hold, strings of any bytes and
// numbers of any bit pattern, must come out as valid UTF-8 JSON.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>

#include "fuzz_input.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace {

using namespace tarnel;

// At this depth value_of picks only scalars, which bounds recursion however long the input is.
constexpr int kMaxDepth = 24;

// Raw integer bits are copied into the float type, so NaNs, infinities and subnormals are all
// produced.
template <class F, class Bits>
F from_bits(FuzzedDataProvider& in) {
  Bits bits = in.ConsumeIntegral<Bits>();
  F value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void check_f32(float value) {
  double written = json::f32(value);
  // A finite float written through f32 must convert back to the same float.
  if (std::isfinite(value)) FUZZ_CHECK(static_cast<float>(written) == value);
  // finite_or_null gives null for NaN and infinities and for nothing else.
  FUZZ_CHECK(json::finite_or_null(value).is_null() == !std::isfinite(value));
}

Json value_of(FuzzedDataProvider& in, int depth) {
  // Cases 7 and 8 build lists and objects; at the depth limit only cases 0 to 6 are possible.
  int last = depth < kMaxDepth ? 8 : 6;
  switch (in.ConsumeIntegralInRange(0, last)) {
    case 0: return nullptr;
    case 1: return in.ConsumeBool();
    case 2: return in.ConsumeIntegral<std::int64_t>();
    case 3: return in.ConsumeIntegral<std::uint64_t>();
    case 4: return from_bits<double, std::uint64_t>(in);
    case 5: {
      auto f = from_bits<float, std::uint32_t>(in);
      check_f32(f);
      return json::f32(f);
    }
    case 6: return in.ConsumeRandomLengthString(64);
    case 7: {
      Json list = Json::array();
      // The loop also stops once the input runs out, so an empty input still yields a value.
      for (auto n = in.ConsumeIntegralInRange(0, 6); n > 0 && in.remaining_bytes(); --n)
        list.push_back(value_of(in, depth + 1));
      return list;
    }
    default: {
      Json object = Json::object();
      for (auto n = in.ConsumeIntegralInRange(0, 6); n > 0 && in.remaining_bytes(); --n) {
        std::string key = in.ConsumeRandomLengthString(16);
        // A repeated key replaces the value stored under it earlier.
        object[key] = value_of(in, depth + 1);
      }
      return object;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Json value = value_of(in, 0);
  std::string text = json::reply_text(value);
  FUZZ_CHECK(text::valid_utf8(text) == text);
  // Beyond being valid UTF-8, the reply text must also parse as JSON.
  FUZZ_CHECK(SortedJson::accept(text));
  return 0;
}
