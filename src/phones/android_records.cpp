#include "phones/android_records.h"

#include <cmath>

#include "phones/sorted_json.h"

namespace tarnel::phones {

AndroidDevice serial_only(std::string serial, std::string status) {
  AndroidDevice d;
  d.serial = std::move(serial);
  d.status = std::move(status);
  return d;
}

void to_json(SortedJson& j, const AndroidBattery& b) {
  j = SortedJson::object();
  j["charging"] = b.charging;
  j["cycles"] = json::or_null<SortedJson>(b.cycles);
  j["design_mah"] = json::or_null<SortedJson>(b.design_mah);
  j["health_est"] = b.health_est;
  j["health_pct"] = widened(b.health_pct);
  j["level_pct"] = widened(b.level_pct);
  j["status"] = b.status;
  j["temp_c"] = widened(b.temp_c);
}

void to_json(SortedJson& j, const HeadsetController& c) {
  j = SortedJson::object();
  j["battery_pct"] = widened(c.battery_pct);
  j["connected"] = c.connected;
  j["firmware"] = c.firmware;
  j["serial"] = c.serial;
  j["side"] = c.side;
}

void to_json(SortedJson& j, const HeadsetInfo& h) {
  j = SortedJson::object();
  j["controllers"] = h.controllers;
  j["horizon"] = h.horizon;
}

void to_json(SortedJson& j, const AndroidDevice& d) {
  j = SortedJson::object();
  j["android"] = d.android;
  j["battery"] = json::or_null<SortedJson>(d.battery);
  j["google_accounts"] = d.google_accounts;
  j["ids"] = ids_object(d.ids);
  j["model_code"] = d.model_code;
  j["model_name"] = d.model_name;
  j["ram_gb"] = json::or_null<SortedJson>(d.ram_gb);
  j["samsung_accounts"] = d.samsung_accounts;
  j["security_patch"] = d.security_patch;
  j["serial"] = d.serial;
  j["serial_masked"] = json::or_null<SortedJson>(d.serial_masked);
  j["status"] = d.status;
  j["storage_free_gb"] = json::or_null<SortedJson>(d.storage_free_gb);
  j["storage_gb"] = json::or_null<SortedJson>(d.storage_gb);
  j["vr"] = json::or_null<SortedJson>(d.vr);
}

}  // namespace tarnel::phones
