/*
 * Converts iPhone and iPad records to and from JSON. to_json writes every key of IosDevice and
 * IosBattery, with absent optionals written as null. ios_device_from reads back a reader process's
 * output member by member, so a record missing some members still produces a device, with empty
 * texts or the struct's defaults in their place.
 */
#include "phones/ios_records.h"

#include "json/lenient.h"
#include "phones/sorted_json.h"

namespace tarnel::phones {

std::string ios_system_name(std::string_view product_type, std::string_view version) {
  // An empty version gives an empty name, not a bare "iOS " prefix.
  if (version.empty()) return {};
  return std::string(product_type.starts_with("iPad") ? "iPadOS " : "iOS ") + std::string(version);
}

void to_json(SortedJson& j, const IosBattery& b) {
  j = SortedJson::object();
  j["charging"] = b.charging;
  j["cycles"] = json::or_null<SortedJson>(b.cycles);
  j["design_mah"] = json::or_null<SortedJson>(b.design_mah);
  j["full_mah"] = json::or_null<SortedJson>(b.full_mah);
  j["health_pct"] = widened(b.health_pct);
  j["level_pct"] = widened(b.level_pct);
  j["temp_c"] = widened(b.temp_c);
}

void to_json(SortedJson& j, const IosDevice& d) {
  j = SortedJson::object();
  j["battery"] = json::or_null<SortedJson>(d.battery);
  j["detail"] = d.detail;
  j["ids"] = ids_object(d.ids);
  j["ios"] = d.ios;
  j["model_name"] = d.model_name;
  j["name"] = d.name;
  j["product_type"] = d.product_type;
  j["serial_masked"] = json::or_null<SortedJson>(d.serial_masked);
  j["status"] = d.status;
  j["storage_free_gb"] = json::or_null<SortedJson>(d.storage_free_gb);
  j["storage_gb"] = json::or_null<SortedJson>(d.storage_gb);
  j["udid"] = d.udid;
}

namespace {

std::string text_of(const Json& j, std::string_view key) { return json::member_text(j, key).value_or(""); }

std::optional<IosBattery> battery_from(const Json* j) {
  // A battery member that is missing or is not an object reads as no battery at all, rather than
  // as a battery whose fields are all empty.
  if (!j || !j->is_object()) return std::nullopt;
  IosBattery b;
  b.charging = json::member_bool(*j, "charging").value_or(false);
  b.cycles = member_u32(*j, "cycles");
  b.design_mah = member_u32(*j, "design_mah");
  b.full_mah = member_u32(*j, "full_mah");
  b.health_pct = narrowed(*j, "health_pct");
  b.level_pct = narrowed(*j, "level_pct");
  b.temp_c = narrowed(*j, "temp_c");
  return b;
}

}  // namespace

IosDevice ios_device_from(const Json& j) {
  IosDevice d;
  d.udid = text_of(j, "udid");
  // When the status member is absent, status keeps the struct's "error" default, whereas the text
  // members fall back to empty.
  d.status = json::member_text(j, "status").value_or(d.status);
  d.name = text_of(j, "name");
  d.product_type = text_of(j, "product_type");
  d.model_name = text_of(j, "model_name");
  d.ios = text_of(j, "ios");
  d.serial_masked = json::member_text(j, "serial_masked");
  d.storage_gb = json::member_number(j, "storage_gb");
  d.storage_free_gb = json::member_number(j, "storage_free_gb");
  d.battery = battery_from(json::member(j, "battery"));
  d.detail = text_of(j, "detail");
  d.ids = ids_from(j);
  return d;
}

}  // namespace tarnel::phones
