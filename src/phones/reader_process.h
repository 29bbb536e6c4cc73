#pragma once
// Phones are read in a process of our own: this executable started in its
// reader mode (reader_mode.h). A device that floods or hangs the device
// libraries costs that process, held to a memory limit and ended at its
// deadline with all it started, and nothing of that reading stays in the
// program.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json.h"

namespace tarnel::phones {

// The first argument that starts the reader mode. Only this program passes
// it: nothing a page sends reaches a process's arguments.
inline constexpr const char* kReaderMode = "--tarnel-phone-reader";
// A real reading takes a few MiB beside the program's own libraries; a
// flood needs far more.
inline constexpr std::size_t kReaderMemory = std::size_t{1} << 30;
// Starting the reader and closing its connections, beyond the reading's own
// limit, also on a heavily loaded machine; the listing's limit holds anyway.
inline constexpr std::chrono::milliseconds kReaderGrace{10000};

// The requests a reader serves; their arguments follow.
inline constexpr const char* kAppleListRequest = "apple-list";          // daemon ms
inline constexpr const char* kIosDeviceRequest = "ios-device";          // udid, daemon, device, per-device ms
inline constexpr const char* kAndroidDeviceRequest = "android-device";  // adb, serial, shell, device secs

struct ChildReading {
  std::optional<Json> answer;  // nothing when the reader failed or was ended
  bool timed_out = false;      // it was ended at its deadline
};

// The reader's one-line JSON answer to `request`.
ChildReading read_in_child(const std::vector<std::string>& request, std::chrono::milliseconds deadline);

// A limit as a reader argument, and back; nothing for anything but digits.
std::string ms_argument(std::chrono::milliseconds limit);
std::optional<std::uint64_t> number_argument(const std::string& text);
std::optional<std::chrono::milliseconds> ms_from_argument(const std::string& text);

}  // namespace tarnel::phones
