#pragma once
// The read phase's blocks, read in file order on a thread of its own a few
// blocks ahead of the caller, so checking a block overlaps reading the next
// and a late wake-up of the caller does not hold up the reads.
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
  // Waits until a buffer is free; false when told to stop instead.
  bool wait_for_room();
  void hand_on(const ReadPiece& piece);

  VerifyFolder& folder_;
  const std::uint64_t blocks_;
  // One buffer for the block the caller checks, the others for blocks read
  // ahead; piece n sits in buffer n % kBuffers.
  static constexpr std::uint64_t kBuffers = 4;
  platform::DirectBuffer buffers_[kBuffers];
  ReadPiece pieces_[kBuffers];
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t handed_ = 0, taken_ = 0;  // pieces read, and handed to the caller
  bool done_ = false, stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace tarnel::usb
