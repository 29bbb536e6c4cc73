#pragma once
// The capacity verifier's shared status and its start and cancel.
#include <cstdint>
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnel::usb {

struct VerifyStatus {
  bool running = false;
  std::string mount;
  std::string phase;
  std::uint64_t target_bytes = 0;
  std::uint64_t written_bytes = 0;
  std::uint64_t verified_bytes = 0;
  std::uint64_t bad_bytes = 0;
  std::optional<std::uint64_t> first_bad_at;
  std::optional<double> write_mbs;
  std::optional<double> read_mbs;
  std::optional<std::string> error;
};

// Asks the running worker to stop before its next block, without the status
// lock; a request with no run active is cleared by the next start.
void cancel_verify();

// True when the worker was started for a listed USB volume; false when the
// mount is not one or a run is in progress.
bool start_verify(const std::string& mount, std::uint64_t max_gb);

// A copy taken under the status lock; the empty record when it is poisoned.
VerifyStatus verify_status();

void to_json(Json& j, const VerifyStatus& status);

}  // namespace tarnel::usb
