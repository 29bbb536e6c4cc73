#include "phones/ios_records.h"

#include "phones/sorted_json.h"

namespace tarnel::phones {

std::string ios_system_name(std::string_view product_type, std::string_view version) {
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

}  // namespace tarnel::phones
