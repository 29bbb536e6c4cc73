/*
 * Converts MachineIds to JSON and reads typed members back from a reader's answer. Each reader
 * gives nothing, or keeps the start value, where a member is absent or out of range.
 */
#include "phones/sorted_json.h"

#include <limits>
#include <stdexcept>

#include "json/lenient.h"

namespace tarnel::phones {

SortedJson ids_object(const core::MachineIds& ids) {
  auto written = core::write_ids(ids);
  // The writer's error text becomes the exception's message.
  if (!written) throw std::runtime_error(written.error());
  return *written;
}

std::optional<float> narrowed(const Json& object, std::string_view key) {
  auto v = json::member_number(object, key);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<std::uint32_t> member_u32(const Json& object, std::string_view key) {
  auto v = json::member_u64(object, key);
  // A value above 4294967295 gives nothing rather than wrapping; 4294967296 would otherwise become
  // 0.
  if (!v || *v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

core::MachineIds ids_from(const Json& object) {
  core::MachineIds ids;
  const Json* j = json::member(object, "ids");
  // With no "ids" member, every field stays empty.
  if (!j) return ids;
  ids.bt_mac = json::member_text(*j, "bt_mac").value_or("");
  ids.imei = json::json_string_items(*j, "imei");
  ids.model_number = json::member_text(*j, "model_number").value_or("");
  ids.serial = json::member_text(*j, "serial").value_or("");
  ids.wifi_mac = json::member_text(*j, "wifi_mac").value_or("");
  return ids;
}

}  // namespace tarnel::phones
