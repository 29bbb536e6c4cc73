/*
 * Serves one reading in the reader mode. The arguments after kReaderMode form the request. answer
 * picks the Apple list, an iOS device or an Android device reading by the request's first word,
 * and each handler checks its argument count and its number arguments. end_with then prints the
 * reply as one JSON line and exits at once. A malformed request or any exception ends with code 2
 * and prints nothing.
 */
#include "phones/reader_mode.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/reply_text.h"
#include "phones/android.h"
#include "phones/apple_list.h"
#include "phones/ios.h"
#include "phones/reader_process.h"
#include "phones/sorted_json.h"
#include "platform/process.h"

namespace tarnel::phones {
namespace {

// The exit code for a request with no answer: an unknown kind, a wrong argument count, a bad
// number or a reading that threw.
constexpr int kBadRequest = 2;

// `a` is the whole request: the kind, the udid, then the daemon, device and per-device limits in
// ms. For example, {"ios-device", udid, "500", "2000", "x"} gives nothing, because "x" is not
// digits.
std::optional<SortedJson> ios_device(const std::vector<std::string>& a) {
  if (a.size() != 5) return std::nullopt;
  auto daemon = ms_from_argument(a[2]);
  auto device = ms_from_argument(a[3]);
  auto per_device = ms_from_argument(a[4]);
  if (!daemon || !device || !per_device) return std::nullopt;
  return SortedJson(read_ios_device_here(a[1], {*daemon, *device, *per_device}));
}

// The Android limits are whole seconds, not ms, and go into AdbLimits without a cap. a[1] is the
// adb path and a[2] the serial.
std::optional<SortedJson> android_device(const std::vector<std::string>& a) {
  if (a.size() != 5) return std::nullopt;
  auto shell = number_argument(a[3]);
  auto device = number_argument(a[4]);
  if (!shell || !device) return std::nullopt;
  AdbLimits limits;
  limits.shell_secs = *shell;
  limits.device_secs = *device;
  return SortedJson(read_android_device_here(a[1], a[2], limits));
}

std::optional<SortedJson> answer(const std::vector<std::string>& a) {
  if (a.empty()) return std::nullopt;
  // apple-list must have exactly its one limit argument. With any other count it falls through,
  // matches no other kind and gives nothing.
  if (a[0] == kAppleListRequest && a.size() == 2) {
    auto limit = ms_from_argument(a[1]);
    if (!limit) return std::nullopt;
    return SortedJson(apple_list_here(*limit));
  }
  if (a[0] == kIosDeviceRequest) return ios_device(a);
  if (a[0] == kAndroidDeviceRequest) return android_device(a);
  return std::nullopt;
}

// Threads given up inside a device library may still be running: the
// process ends without running anything more of its own.
[[noreturn]] void end_with(int code, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  // _Exit runs no destructors or atexit handlers, so threads left inside a device library meet no
  // torn-down state. The explicit fflush is what gets the line out.
  std::_Exit(code);
}

}  // namespace

void serve_reader_if_asked(int argc, char** argv) {
  // With no arguments, or any other first argument, the normal program start goes on.
  if (argc < 2 || std::string_view(argv[1]) != kReaderMode) return;
  platform::end_children_with_parent();
  std::vector<std::string> request(argv + 2, argv + argc);
  std::optional<SortedJson> reply;
  try {
    reply = answer(request);
  } catch (...) {
    // No answer: the program has its fallback for this reading.
  }
  // An empty output leaves the parent nothing to parse, so it takes its fallback.
  if (!reply) end_with(kBadRequest, "");
  end_with(0, json::reply_text(Json(*reply)) + "\n");
}

}  // namespace tarnel::phones
