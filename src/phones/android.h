#pragma once
// android_devices: every phone and headset that adb lists, read in full when
// it is ready.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"
#include "phones/adb.h"
#include "phones/android_records.h"

namespace tarnel::phones {

// The display name from the properties read in the reader's first step.
std::string display_name(const std::string& manufacturer, const std::string& model,
                         const std::string& market_name, const std::string& device_name);

// Memory rounded up to a marketed size, from /proc/meminfo.
std::optional<double> ram_gb_from(std::string_view meminfo);

struct StorageSizes {
  std::optional<double> total_gb;
  std::optional<double> free_gb;
};
// The data partition from "df -k /data", decimal gigabytes with one decimal.
StorageSizes storage_from(std::string_view df);

// The records of an "adb devices" listing; ready devices are read with `read`.
std::vector<AndroidDevice> devices_from_listing(std::string_view listing,
                                                const std::function<AndroidDevice(const std::string&)>& read);

// Everything the device's shell reports; never fails.
AndroidDevice read_android_device(const Shell& shell, const std::string& serial);

// Each ready device is read in a reader process; one not read within the
// listing's time is an "error" record saying so.
std::vector<AndroidDevice> read_android_devices(const AdbSearch& search = {}, const AdbLimits& limits = {});

// One device, read in this process: the reader's side.
AndroidDevice read_android_device_here(const std::string& adb, const std::string& serial, const AdbLimits& limits);

Json android_devices();

}  // namespace tarnel::phones
