/*
 * Converts AndroidDevice records to JSON and back. Each to_json writes every key, and an empty
 * optional is written as null. android_device_from reads the JSON that a reader process printed. A
 * member that is missing or of the wrong type falls back to the struct's default, so the program
 * still gets a whole record. The detail member is neither written nor read here.
 */
#include "phones/android_records.h"

#include <cmath>

#include "json/lenient.h"
#include "phones/device_bounds.h"
#include "phones/sorted_json.h"

namespace tarnel::phones {

AndroidDevice serial_only(std::string serial, std::string status) {
  AndroidDevice d;
  d.serial = std::move(serial);
  d.status = std::move(status);
  return d;
}

// Every optional number is written as null when it is absent, and floats are written through
// widened. That keeps the key set the same for each battery.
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

// The JSON keys are set in byte order, matching the sorted object that the header describes.
// detail has no key, so it never reaches the page.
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

namespace {

// A member that is missing or not text gives the empty string, not nothing.
std::string text_of(const Json& j, std::string_view key) { return json::member_text(j, key).value_or(""); }

// A battery that is missing or not an object stays null on the way back, matching the null that
// to_json writes for no battery.
std::optional<AndroidBattery> battery_from(const Json* j) {
  if (!j || !j->is_object()) return std::nullopt;
  AndroidBattery b;
  b.level_pct = narrowed(*j, "level_pct");
  b.charging = json::member_bool(*j, "charging").value_or(false);
  b.temp_c = narrowed(*j, "temp_c");
  b.health_pct = narrowed(*j, "health_pct");
  b.health_est = json::member_bool(*j, "health_est").value_or(false);
  b.cycles = member_u32(*j, "cycles");
  b.design_mah = member_u32(*j, "design_mah");
  // Falling back to b.status keeps the default "unknown" when the reader wrote no status.
  b.status = json::member_text(*j, "status").value_or(b.status);
  return b;
}

std::optional<HeadsetInfo> headset_from(const Json* j) {
  if (!j || !j->is_object()) return std::nullopt;
  HeadsetInfo h;
  h.horizon = text_of(*j, "horizon");
  for (const Json& c : json::member_list(*j, "controllers")) {
    // Items that are not objects are skipped. After kMaxControllers controllers, every further
    // item is skipped as well, so the record holds at most that many however long the reader's
    // list is.
    if (!c.is_object() || h.controllers.size() == kMaxControllers) continue;
    HeadsetController hc;
    hc.side = text_of(c, "side");
    hc.serial = text_of(c, "serial");
    hc.battery_pct = narrowed(c, "battery_pct");
    hc.firmware = text_of(c, "firmware");
    hc.connected = json::member_bool(c, "connected").value_or(false);
    h.controllers.push_back(std::move(hc));
  }
  return h;
}

}  // namespace

AndroidDevice android_device_from(const Json& j) {
  AndroidDevice d;
  d.serial = text_of(j, "serial");
  // A record without a status reads as "ok", the struct's default.
  d.status = json::member_text(j, "status").value_or(d.status);
  d.model_name = text_of(j, "model_name");
  d.model_code = text_of(j, "model_code");
  d.android = text_of(j, "android");
  d.security_patch = text_of(j, "security_patch");
  d.serial_masked = json::member_text(j, "serial_masked");
  d.ram_gb = json::member_number(j, "ram_gb");
  d.storage_gb = json::member_number(j, "storage_gb");
  d.storage_free_gb = json::member_number(j, "storage_free_gb");
  d.battery = battery_from(json::member(j, "battery"));
  // A missing or unreadable count becomes 0, the same as a device with no accounts.
  d.google_accounts = member_u32(j, "google_accounts").value_or(0);
  d.samsung_accounts = member_u32(j, "samsung_accounts").value_or(0);
  d.ids = ids_from(j);
  d.vr = headset_from(json::member(j, "vr"));
  return d;
}

}  // namespace tarnel::phones
