// The lenient readers of script output: a parsed value read member by member.
#include "fuzz_input.h"
#include "json/lenient.h"
#include "json/numbers.h"

namespace {

using namespace tarnel;

// Non-objects end the walk at once; each member's value is also walked through json_as_list, so
// objects nested inside lists get the same checks.
void read_members(const Json& object) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items()) {
    (void)json::member(object, key);
    (void)json::member_text(object, key);
    auto trimmed = json::member_trimmed(object, key);
    // When member_trimmed yields a value, that value is never empty.
    if (trimmed) FUZZ_CHECK(!trimmed->empty());
    (void)json::member_list(object, key);
    (void)json::json_string_items(object, key);
    (void)json::member_bool(object, key);
    (void)json::member_number(object, key);
    auto i = json::member_int(object, key);
    auto u = json::member_u64(object, key);
    auto s = json::member_saturating_u64(object, key);
    // Whole numbers of 0 or more read the same through every rule.
    if (u) FUZZ_CHECK(s == u);
    // A non-negative int reading must also read as a u64 with the same value, e.g. 7 as both 7 and
    // 7u.
    if (i && *i >= 0) FUZZ_CHECK(u && *u == static_cast<std::uint64_t>(*i));
    for (const auto& item : json::json_as_list(value)) read_members(item);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view s = fuzz::as_text(data, size);
  // Each input is parsed twice, with and without skipping a byte-order mark; a pass that fails to
  // parse is skipped.
  for (bool skip_bom : {false, true}) {
    auto parsed = json::parse_output(s, skip_bom);
    if (!parsed) continue;
    for (const auto& item : json::json_as_list(*parsed)) read_members(item);
  }
  return 0;
}
