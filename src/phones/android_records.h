#pragma once
// What android_devices answers for one phone or headset. Generic objects:
// every key present, in byte order; a single-precision figure is written as
// the double it widens to (87.3f reads 87.30000305175781).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/machine_ids.h"
#include "json/json.h"

namespace tarnel::phones {

struct AndroidBattery {
  std::optional<float> level_pct;
  bool charging = false;
  std::optional<float> temp_c;
  std::optional<float> health_pct;
  bool health_est = false;
  std::optional<std::uint32_t> cycles;
  std::optional<std::uint32_t> design_mah;
  std::string status = "unknown";
};

struct HeadsetController {
  std::string side;
  std::string serial;
  std::optional<float> battery_pct;
  std::string firmware;
  bool connected = false;
};

struct HeadsetInfo {
  std::string horizon;
  std::vector<HeadsetController> controllers;
};

struct AndroidDevice {
  std::string serial;  // the adb serial
  std::string status = "ok";
  std::string model_name;
  std::string model_code;
  std::string android;
  std::string security_patch;
  std::optional<std::string> serial_masked;
  std::optional<double> ram_gb;
  std::optional<double> storage_gb;
  std::optional<double> storage_free_gb;
  std::optional<AndroidBattery> battery;
  std::uint32_t google_accounts = 0;
  std::uint32_t samsung_accounts = 0;
  core::MachineIds ids;
  std::optional<HeadsetInfo> vr;
  // Why a phone could not be read, in an "error" record: logged, not written,
  // as the page shows its own text for a phone it could not read.
  std::string detail;
};

// A record with the serial and status alone (unauthorized, offline, no_adb).
AndroidDevice serial_only(std::string serial, std::string status);

void to_json(SortedJson& j, const AndroidBattery& b);
void to_json(SortedJson& j, const HeadsetController& c);
void to_json(SortedJson& j, const HeadsetInfo& h);
void to_json(SortedJson& j, const AndroidDevice& d);

// The record as a reader process wrote it, read member by member.
AndroidDevice android_device_from(const Json& j);

}  // namespace tarnel::phones
