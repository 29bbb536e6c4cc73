#include "usb/verify.h"

#include <atomic>

#include "usb/verify_worker.h"

namespace tarnel::usb {
namespace {

// Read by the worker before every block.
std::atomic<bool> cancel_flag{false};

// Never destroyed: a detached worker may still publish while the process ends.
Verifier& verifier() {
  static auto* v = new Verifier([](const std::string& mount) { return find_usb_volume(mount); }, device_files(),
                                cancel_flag);
  return *v;
}

}  // namespace

void cancel_verify() { cancel_flag.store(true); }

bool start_verify(const std::string& mount, std::uint64_t max_gb) { return verifier().start(mount, max_gb); }

VerifyStatus verify_status() { return verifier().status(); }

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
