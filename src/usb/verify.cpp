#include "usb/verify.h"

#include <mutex>

namespace tarnel::usb {
namespace {

std::mutex& state_mutex() {
  static auto* m = new std::mutex;
  return *m;
}

VerifyStatus& state() {
  static auto* s = new VerifyStatus;
  return *s;
}

}  // namespace

std::atomic<bool> VERIFY_CANCEL{false};

// No USB volume is listed until the volume reader exists, so no run can start.
bool start_verify(const std::string&, std::uint64_t) { return false; }

VerifyStatus verify_status() {
  std::lock_guard lock(state_mutex());
  return state();
}

void to_json(Json& j, const VerifyStatus& s) {
  j["running"] = s.running;
  j["mount"] = s.mount;
  j["phase"] = s.phase;
  j["target_bytes"] = s.target_bytes;
  j["written_bytes"] = s.written_bytes;
  j["verified_bytes"] = s.verified_bytes;
  j["bad_bytes"] = s.bad_bytes;
  j["first_bad_at"] = s.first_bad_at;
  j["write_mbs"] = s.write_mbs;
  j["read_mbs"] = s.read_mbs;
  j["error"] = s.error;
}

}  // namespace tarnel::usb
