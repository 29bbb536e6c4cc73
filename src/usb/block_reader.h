#pragma once
// The read phase's blocks, read in file order on a thread of its own one
// block ahead of the caller, so checking a block overlaps reading the next.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/direct_io.h"
#include "usb/verify_files.h"

namespace tarnel::usb {

// What the reader hands on: block `first` read into `data`, or, with `data`
// null, `count` blocks from `first` that could not be read (a failed read,
// or a whole file that could not be opened).
struct ReadPiece {
  std::uint64_t first = 0;
  std::uint64_t count = 1;
  const unsigned char* data = nullptr;
};

class BlockReader {
 public:
  // Reads the first `blocks` blocks of the folder's files; throws
  // std::system_error when no thread can be made.
  BlockReader(VerifyFolder& folder, std::uint64_t blocks);
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;
  // Stops the reader after the read it is in, if any.
  ~BlockReader();

  // The next piece in file order, waiting for it; nothing after the last.
  // The previous piece's data may be reused from this call on. Rethrows
  // what the reader threw.
  std::optional<ReadPiece> next();

 private:
  void read_all();
  // Waits until the caller has taken the piece before; false when told to
  // stop instead.
  bool wait_for_room();
  void hand_on(const ReadPiece& piece);

  VerifyFolder& folder_;
  const std::uint64_t blocks_;
  // One buffer for the block the caller checks, one for the block read.
  platform::DirectBuffer buffers_[2];
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<ReadPiece> waiting_;  // read, not yet taken
  std::uint64_t handed_ = 0;          // pieces read so far
  bool done_ = false, stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace tarnel::usb
