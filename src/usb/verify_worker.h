#pragma once
// The capacity verifier's worker and the start that launches it, each taking
// its folder, file layer, cancel flag and status board, so tests can run
// them on a small target and a faulty device.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "usb/verify.h"
#include "usb/verify_files.h"
#include "usb/volumes.h"

namespace tarnel::usb {

inline constexpr const char* kVerifyFolderName = "Tarnel_check";
inline constexpr std::uint64_t kKeptFreeBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kBlocksPerFile = 1024;

// One status record and the lock that guards it; held only to copy or to
// write a few fields.
class VerifyBoard {
 public:
  VerifyStatus copy() const {
    std::lock_guard lock(mutex_);
    return status_;
  }
  template <class F>
  void update(F&& change) {
    std::lock_guard lock(mutex_);
    change(status_);
  }

 private:
  mutable std::mutex mutex_;
  VerifyStatus status_;
};

// Free space less 64 MiB, capped at max_gb GiB when that is not 0, in
// whole MiB.
std::uint64_t verify_target(std::uint64_t free_bytes, std::uint64_t max_gb);

// "00000.dat" for the first file.
std::string verify_file_name(std::uint64_t index);

// "open:" and the system's text for the error.
std::string open_error_text(int error);

// One run of `target` bytes in the folder `folder` (or a fresh name beside
// it when that is taken), publishing on `board`; returns after the final
// update, with `running` false.
void verify_worker(const std::filesystem::path& folder, std::uint64_t target, VerifyFileLayer& files,
                   const std::atomic<bool>& cancel, VerifyBoard& board);

// Runs the work on a new detached thread; throws std::system_error when no
// thread can be made.
void detached_thread(std::function<void()> work);

class Verifier {
 public:
  using FindVolume = std::function<std::optional<UsbVolume>(const std::string& mount)>;
  using Spawn = std::function<void(std::function<void()> work)>;

  Verifier(FindVolume find, VerifyFileLayer& files, std::atomic<bool>& cancel, Spawn spawn = detached_thread)
      : find_(std::move(find)), files_(files), cancel_(cancel), spawn_(std::move(spawn)) {}

  // True when the worker was started for a listed volume; false, with
  // nothing changed, when the mount is not listed or a run is active.
  bool start(const std::string& mount, std::uint64_t max_gb);
  VerifyStatus status() const { return board_.copy(); }

 private:
  FindVolume find_;
  VerifyFileLayer& files_;
  std::atomic<bool>& cancel_;
  Spawn spawn_;
  VerifyBoard board_;
};

}  // namespace tarnel::usb
