#include "usb/verify.h"

#include "json/optional.h"
#include "usb/verify_worker.h"

namespace tarnel::usb {
namespace {

// Never destroyed: a detached worker may still publish while the process ends.
Verifier& verifier() {
  static auto* v = new Verifier([](const std::string& mount) { return find_usb_volume(mount); }, device_files(),
                                VERIFY_CANCEL);
  return *v;
}

}  // namespace

std::atomic<bool> VERIFY_CANCEL{false};

bool start_verify(const std::string& mount, std::uint64_t max_gb) { return verifier().start(mount, max_gb); }

VerifyStatus verify_status() { return verifier().status(); }

void to_json(Json& out, const VerifyStatus& s) {
  out = Json::object();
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
}

}  // namespace tarnel::usb
