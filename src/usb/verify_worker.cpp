/*
 * Runs one capacity check. It writes a numbered pattern over 1 GiB files in a fresh folder, then
 * reads it back and counts the matching and the bad bytes, publishing progress on a VerifyBoard.
 * Verifier::start claims the board under its lock, clears the cancel flag and spawns
 * verify_worker. That worker drives Run::go: make the folder, then write_phase, then read_phase,
 * each polling the cancel flag before every block. Whatever the ending, verify_worker writes the
 * final phase, and the folder is removed once it has been made.
 */
#include "usb/verify_worker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>

#include "json/reply_text.h"
#include "platform/path_text.h"
#include "platform/system_error.h"
#include "usb/block_reader.h"
#include "usb/blocks_ahead.h"
#include "usb/pattern.h"

namespace tarnel::usb {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
// The block being written and the next one being computed.
constexpr std::size_t kPatternBuffers = 2;

// Gives MB per second (1e6 bytes), rounded to a whole number; for example, 500,000,000 bytes in 4
// s gives 125. Elapsed time is floored at 1 ms so that a zero interval never divides by zero.
double speed(std::uint64_t bytes, Clock::time_point start) {
  double secs = std::max(std::chrono::duration<double>(Clock::now() - start).count(), 0.001);
  return json::round_whole(static_cast<double>(bytes) / 1e6 / secs);
}

// 1 GiB files, the last one holding what is left.
std::uint64_t file_count(std::uint64_t bytes) { return bytes / kGiB + ((bytes & (kGiB - 1)) >> 20 ? 1 : 0); }

// Space refused on a volume that still shows room is the device failing (a
// fake stick); with no room left, another writer filled it.
bool really_full(const VerifyFolder& folder) {
  // An unknown free size counts as not full, so a refused write is then reported as a write error.
  auto free = folder.free_bytes();
  return free && *free < kBlockBytes;
}

// What ends a run: nothing for success, else its outcome text.
using Outcome = std::optional<std::string>;

class Run {
 public:
  Run(std::uint64_t target, const std::atomic<bool>& cancel, VerifyBoard& board)
      : target_(target), cancel_(cancel), board_(board) {}

  Outcome go(VerifyFileLayer& files, const std::filesystem::path& folder) {
    // A target under one block is refused before any folder is made; verify_target returns 0 when
    // free space is at most 64 MiB.
    if (target_ < kBlockBytes) return "no_space";
    auto made = files.make_folder(folder);
    if (!made.value) return "mkdir:" + platform::system_error_text(made.error);
    // Declared after `made`, so it is destroyed first, while the folder still exists. It removes
    // the folder on every return and on any exception that unwinds out of the phases.
    struct Cleanup {
      VerifyFolder& folder;
      ~Cleanup() { folder.remove(); }
    } cleanup{*made.value};
    if (auto stop = write_phase(*made.value)) return stop;
    return read_phase(*made.value);
  }

 private:
  // Computing the next block's pattern overlaps writing this one.
  Outcome write_phase(VerifyFolder& folder) {
    // The target is whole MiB, so the block index b starts at byte b << 20.
    const std::uint64_t blocks = target_ >> 20;
    // The producer fills at most kPatternBuffers blocks ahead and stops when room() gives null.
    BlocksAhead patterns(kPatternBuffers, kBlockBytes, [blocks](BlocksAhead& ahead) {
      for (std::uint64_t b = 0; b < blocks; ++b) {
        unsigned char* into = ahead.room();
        if (!into) return;
        fill_pattern(b, into);
        ahead.hand_on({b, 1, into});
      }
    });
    const auto start = Clock::now();
    bool failed = false;
    // One file per GiB plus one for any leftover whole MiB; for example, 1 GiB + 3 MiB gives 2
    // files.
    for (std::uint64_t k = 0; k < file_count(target_) && !failed; ++k) {
      auto made = folder.create(verify_file_name(k));
      if (!made.value) return open_error_text(made.error);
      VerifyFile& file = *made.value;
      for (std::uint64_t i = 0; i < kBlocksPerFile; ++i) {
        const std::uint64_t b = k * kBlocksPerFile + i;
        // The last file stops at the final block, so it may hold fewer than kBlocksPerFile blocks.
        if (b >= blocks) break;
        if (cancel_.load(std::memory_order_relaxed)) return "cancelled";
        // The maker hands on every block up to the last, in order.
        const BlockPiece pattern = patterns.next().value();
        if (!file.write_all(pattern.data, kBlockBytes)) {
          // A refused write on a truly full volume ends the run as no_space. Any other failure
          // records its byte offset (block 3 gives "write_error_at:3145728") and stops writing.
          // The blocks already written are still read back, and the run ends "done" with that
          // error kept.
          if (file.out_of_space() && really_full(folder)) return "no_space";
          board_.update([&](VerifyStatus& s) { s.error = "write_error_at:" + std::to_string(b << 20); });
          failed = true;
          break;
        }
        written_ += kBlockBytes;
        // Publishes on the 1st, 65th and each later 64th block of a file, which keeps lock traffic
        // low.
        if (i % 64 == 0) {
          double mbs = speed(written_, start);
          board_.update([&](VerifyStatus& s) {
            s.written_bytes = written_;
            s.write_mbs = mbs;
          });
        }
      }
      if (!failed) file.flush();
    }
    double mbs = speed(written_, start);
    board_.update([&](VerifyStatus& s) {
      s.written_bytes = written_;
      s.write_mbs = mbs;
      s.phase = "read";
    });
    return std::nullopt;
  }

  // Checking a block overlaps reading the next, which the reader does.
  Outcome read_phase(VerifyFolder& folder) {
    const auto start = Clock::now();
    // Only the blocks actually written are read back.
    BlockReader reader(folder, written_ >> 20);
    while (auto piece = reader.next()) {
      if (cancel_.load(std::memory_order_relaxed)) return "cancelled";
      // A piece with no data could not be read, and all of its `count` blocks count as bad.
      // first_bad_ keeps the earliest bad byte offset seen.
      if (piece->data && matches_pattern(piece->first, piece->data)) {
        verified_ += kBlockBytes;
      } else {
        bad_ += piece->count * kBlockBytes;
        if (!first_bad_) first_bad_ = piece->first << 20;
      }
      // Progress is published only for single-block pieces whose index is a multiple of 64.
      if (piece->count == 1 && piece->first % 64 == 0) publish_read(start);
    }
    publish_read(start);
    return std::nullopt;
  }

  void publish_read(Clock::time_point start) {
    double mbs = speed(verified_ + bad_, start);
    board_.update([&](VerifyStatus& s) {
      s.verified_bytes = verified_;
      s.bad_bytes = bad_;
      s.first_bad_at = first_bad_;
      s.read_mbs = mbs;
    });
  }

  const std::uint64_t target_;
  const std::atomic<bool>& cancel_;
  VerifyBoard& board_;
  std::uint64_t written_ = 0, verified_ = 0, bad_ = 0;
  std::optional<std::uint64_t> first_bad_;
};

}  // namespace

// For example, 1 GiB + 100 MiB + 5 bytes free with max_gb 0 becomes 1 GiB + 36 MiB + 5 bytes after
// the kept 64 MiB, then 1 GiB + 36 MiB once masked to whole MiB.
std::uint64_t verify_target(std::uint64_t free_bytes, std::uint64_t max_gb) {
  std::uint64_t t = free_bytes > kKeptFreeBytes ? free_bytes - kKeptFreeBytes : 0;
  if (max_gb > 0) {
    // A cap too large to count in bytes caps nothing.
    std::uint64_t cap = max_gb > (std::numeric_limits<std::uint64_t>::max() >> 30)
                            ? std::numeric_limits<std::uint64_t>::max()
                            : max_gb << 30;
    t = std::min(t, cap);
  }
  return t & ~((std::uint64_t{1} << 20) - 1);
}

std::string verify_file_name(std::uint64_t index) {
  char name[32];
  // The index is zero-padded to at least five digits, so 12 gives "00012.dat"; indexes above 99999
  // simply grow longer.
  std::snprintf(name, sizeof name, "%05llu.dat", static_cast<unsigned long long>(index));
  return name;
}

std::string open_error_text(int error) { return "open:" + platform::system_error_text(error); }

void verify_worker(const std::filesystem::path& folder, std::uint64_t target, VerifyFileLayer& files,
                   const std::atomic<bool>& cancel, VerifyBoard& board) {
  Outcome outcome;
  try {
    // Exceptions become outcomes, so the final update below always runs and `running` never stays
    // true.
    outcome = Run(target, cancel, board).go(files, folder);
  } catch (const std::exception& e) {
    outcome = std::string("worker:") + e.what();
  } catch (...) {
    outcome = "worker:failed";
  }
  // Only the exact outcome "cancelled" maps to that phase, and it leaves any earlier error in
  // place.
  board.update([&](VerifyStatus& s) {
    s.running = false;
    if (!outcome) {
      s.phase = "done";
    } else if (*outcome == "cancelled") {
      s.phase = "cancelled";
    } else {
      s.phase = "error";
      s.error = *outcome;
    }
  });
}

void detached_thread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

bool Verifier::start(const std::string& mount, std::uint64_t max_gb) {
  auto volume = find_(mount);
  if (!volume) return false;
  // The target comes from the free bytes seen when the volume was looked up, before the lock is
  // taken.
  const std::uint64_t target = verify_target(volume->free_bytes, max_gb);
  bool started = false;
  // Testing `running` and setting it under one lock keeps two concurrent starts from both going
  // ahead.
  board_.update([&](VerifyStatus& s) {
    if (s.running) return;
    s = VerifyStatus{};
    s.running = true;
    s.mount = volume->mount;
    s.phase = "write";
    s.target_bytes = target;
    started = true;
  });
  if (!started) return false;
  // The flag is cleared only after the board is claimed, so a cancel made while idle does not stop
  // this new run.
  cancel_.store(false);
  std::filesystem::path folder = platform::path_from_utf8(volume->mount) / kVerifyFolderName;
  try {
    // The work captures `this`, so the Verifier must outlive the thread; verify.cpp keeps its
    // Verifier forever.
    spawn_([this, folder, target] { verify_worker(folder, target, files_, cancel_, board_); });
  } catch (const std::exception& e) {
    auto* sys = dynamic_cast<const std::system_error*>(&e);
    std::string text = sys ? platform::error_code_text(sys->code()) : e.what();
    // The state already said running: undo that, so the next start can run.
    board_.update([&](VerifyStatus& s) {
      s.running = false;
      s.phase = "error";
      s.error = "thread:" + text;
    });
    return false;
  }
  return true;
}

}  // namespace tarnel::usb
