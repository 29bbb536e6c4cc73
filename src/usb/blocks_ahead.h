#pragma once
// Blocks made in order on a thread of their own, a few ahead of the caller,
// so the caller's work on one block overlaps making the next and a late
// wake-up of the caller does not hold up the maker.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/direct_io.h"

namespace tarnel::usb {

// What the maker hands on: block `first` in `data`, or, with `data` null,
// `count` blocks from `first` that could not be made.
struct BlockPiece {
  std::uint64_t first = 0;
  std::uint64_t count = 1;
  const unsigned char* data = nullptr;
};

class BlocksAhead {
 public:
  // Runs on the thread: takes room() for each block it makes and hands each
  // piece on; ends when room() gives null.
  using Maker = std::function<void(BlocksAhead&)>;

  // `buffers` direct buffers of `block_bytes`: one for the caller's block,
  // the others for blocks made ahead. Throws std::system_error when no
  // thread can be made.
  BlocksAhead(std::size_t buffers, std::size_t block_bytes, Maker make);
  BlocksAhead(const BlocksAhead&) = delete;
  BlocksAhead& operator=(const BlocksAhead&) = delete;
  // Stops the maker after the block it is in, if any.
  ~BlocksAhead();

  // The next piece in order, waiting for it; nothing after the last. The
  // previous piece's data may be reused from this call on. Rethrows what
  // the maker threw.
  std::optional<BlockPiece> next();

  // For the maker: a free buffer, waiting for one; null when told to stop.
  unsigned char* room();
  void hand_on(const BlockPiece& piece);

 private:
  void run(const Maker& make);

  unsigned char* buffer(std::uint64_t n) const { return slab_.get() + (n % buffers_) * block_bytes_; }

  // Piece n sits in buffer n % buffers_, all of them in one slab: large
  // enough to lie in contiguous memory where the system has it.
  const std::size_t buffers_, block_bytes_;
  platform::DirectBuffer slab_;
  std::vector<BlockPiece> pieces_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t handed_ = 0, taken_ = 0;  // pieces made, and handed to the caller
  bool done_ = false, stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace tarnel::usb
