#include "usb/verify.h"

#include <mutex>

#include "json/optional.h"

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

Json write_verify_status(const VerifyStatus& s) {
  Json out = Json::object();
  out["running"] = s.running;
  out["mount"] = s.mount;
  out["phase"] = s.phase;
  out["target_bytes"] = s.target_bytes;
  out["written_bytes"] = s.written_bytes;
  out["verified_bytes"] = s.verified_bytes;
  out["bad_bytes"] = s.bad_bytes;
  out["first_bad_at"] = json::or_null(s.first_bad_at);
  out["write_mbs"] = json::or_null(s.write_mbs);
  out["read_mbs"] = json::or_null(s.read_mbs);
  out["error"] = json::or_null(s.error);
  return out;
}

}  // namespace tarnel::usb
