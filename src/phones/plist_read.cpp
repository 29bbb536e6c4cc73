#include "phones/plist_read.h"

#include <cstring>

#include "phones/device_bounds.h"

namespace tarnel::phones {

std::optional<std::string> plist_text(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
  // Read in place: a device may send a huge text, and only its start is kept.
  const char* raw = plist_get_string_ptr(node, nullptr);
  if (!raw) return std::nullopt;
  return device_text(std::string_view(raw, strnlen(raw, kDeviceTextBytes + 4)));
}

std::optional<std::int64_t> plist_integer(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_UINT) return std::nullopt;
  std::uint64_t v = 0;
  plist_get_uint_val(node, &v);
  return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> plist_signed_integer(plist_t node) {
  auto v = plist_integer(node);
  if (!v || *v >= 0) return v;
  // The library keeps whether an integer was read as negative or as unsigned
  // at or above 2^63; a fresh node holds the same bits as a signed number.
  Plist same_bits(plist_new_uint(static_cast<std::uint64_t>(*v)));
  if (!plist_compare_node_value(node, same_bits.get())) return std::nullopt;
  return v;
}

std::optional<bool> plist_bool(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_BOOLEAN) return std::nullopt;
  std::uint8_t v = 0;
  plist_get_bool_val(node, &v);
  return v != 0;
}

bool plist_is_dict(plist_t node) { return node && plist_get_node_type(node) == PLIST_DICT; }

plist_t plist_item(plist_t dict, const char* key) {
  if (!plist_is_dict(dict)) return nullptr;
  return plist_dict_get_item(dict, key);
}

Plist plist_parse(const char* data, std::uint32_t size) {
  plist_t p = nullptr;
  if (data && size > 0) plist_from_memory(data, size, &p);
  return Plist(p);
}

}  // namespace tarnel::phones
