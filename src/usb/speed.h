#pragma once
// The USB stick's speed test: 256 MiB through the timed file test.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "json/json.h"
#include "usb/speed_test_file.h"
#include "usb/volumes.h"

namespace tarnel::usb {

struct UsbSpeed {
  std::optional<double> write_mbs;
  std::optional<double> read_mbs;
  std::optional<std::string> error;  // "not_external", "no_space" or "io"
};

void to_json(Json& j, const UsbSpeed& speed);

inline constexpr std::uint64_t kSpeedMinFreeBytes = 314'572'800;  // 300 MiB
inline constexpr std::uint32_t kUsbSpeedMib = 256;

// What the test runs on; tests swap in fixture volumes and a slow test.
struct SpeedDeps {
  VolumeSource volumes;
  std::function<std::optional<FileSpeeds>(const std::filesystem::path&, std::uint32_t)> run = speed_test_file;
};

// "Tarnel_speed_<pid>.tmp" at the volume's root.
std::filesystem::path speed_test_path(const std::string& mount);

UsbSpeed measure_usb_speed(const std::string& mount, const SpeedDeps& deps = {});

Json usb_speed(const std::string& mount);
Json usb_speed_fallback();

}  // namespace tarnel::usb
