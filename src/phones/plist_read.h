#pragma once
// Property-list values read by type: a value of another type reads as
// absent, never as a crash. Private to the Apple device readers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <plist/plist.h>

namespace tarnel::phones {

struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistFree>;

// Device texts are untrusted: invalid UTF-8 is replaced and the text cut to
// the device text limit.
std::optional<std::string> plist_text(plist_t node);
// An integer as its low 64 bits taken as signed.
std::optional<std::int64_t> plist_integer(plist_t node);
// An integer that fits in a signed 64-bit number; nothing for 2^63 or more.
std::optional<std::int64_t> plist_signed_integer(plist_t node);
std::optional<bool> plist_bool(plist_t node);
bool plist_is_dict(plist_t node);
// The dictionary's item, or null when `dict` is no dictionary or lacks it.
plist_t plist_item(plist_t dict, const char* key);

// A property list in XML or binary form; null when it does not parse.
Plist plist_parse(const char* data, std::uint32_t size);

}  // namespace tarnel::phones
