#include "usb/speed.h"

#include <mutex>
#include <set>
#include <system_error>

#include "platform/direct_io.h"
#include "platform/path_text.h"
#include "platform/process_id.h"

namespace tarnel::usb {
namespace {

UsbSpeed failure(const char* code) { return {std::nullopt, std::nullopt, code}; }

// The test files in use by this process: a second test of the same volume
// is refused rather than sharing one file.
class Busy {
 public:
  bool claim(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    return files_.insert(file).second;
  }
  void release(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    files_.erase(file);
  }

 private:
  std::mutex mutex_;
  std::set<std::filesystem::path> files_;
};

Busy& busy() {
  static auto* b = new Busy;
  return *b;
}

}  // namespace

void to_json(Json& j, const UsbSpeed& s) {
  j["write_mbs"] = s.write_mbs;
  j["read_mbs"] = s.read_mbs;
  j["error"] = s.error;
}

std::filesystem::path speed_test_path(const std::string& mount) {
  return platform::path_from_utf8(mount) / ("Tarnel_speed_" + std::to_string(platform::current_process_id()) + ".tmp");
}

UsbSpeed measure_usb_speed(const std::string& mount, const SpeedDeps& deps) {
  auto volume = find_usb_volume(mount, deps.volumes);
  if (!volume) return failure("not_external");
  if (volume->free_bytes < kSpeedMinFreeBytes) return failure("no_space");

  const auto path = speed_test_path(volume->mount);
  if (!busy().claim(path)) return failure("io");
  struct Release {
    std::filesystem::path path;
    ~Release() { busy().release(path); }
  } release{path};

  // Made here, exclusively and never through a link, so the removal below
  // only ever takes a file of this test.
  if (!platform::DirectFile::create(path, platform::CreateMode::exclusive)) return failure("io");
  auto speeds = deps.run(path, kUsbSpeedMib);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!speeds) return failure("io");
  return {speeds->write_mbs, speeds->read_mbs, std::nullopt};
}

Json usb_speed(const std::string& mount) { return measure_usb_speed(mount); }

Json usb_speed_fallback() { return failure("io"); }

}  // namespace tarnel::usb
