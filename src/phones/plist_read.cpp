#include "phones/plist_read.h"

#include <cstdlib>

#include "json/text.h"

namespace tarnel::phones {

std::optional<std::string> plist_text(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
  char* raw = nullptr;
  plist_get_string_val(node, &raw);
  if (!raw) return std::nullopt;
  std::string out = text::valid_utf8(raw);
  std::free(raw);
  return out;
}

std::optional<std::int64_t> plist_integer(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_UINT) return std::nullopt;
  std::uint64_t v = 0;
  plist_get_uint_val(node, &v);
  return static_cast<std::int64_t>(v);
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
