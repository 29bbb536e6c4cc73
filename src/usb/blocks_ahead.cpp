/*
 * One maker thread and one caller share a ring of buffers: the maker fills room() and hands the
 * piece on, next() gives pieces in order, and the counts handed_ and taken_, guarded by one mutex
 * and condition variable, decide which buffer is free.
 */
#include "usb/blocks_ahead.h"

namespace tarnel::usb {

BlocksAhead::BlocksAhead(std::size_t buffers, std::size_t block_bytes, Maker make)
    : buffers_(buffers < 2 ? 2 : buffers),
      block_bytes_(block_bytes),
      slab_(platform::direct_buffer(buffers_ * block_bytes)),
      pieces_(buffers_) {
  thread_ = std::thread([this, make = std::move(make)] { run(make); });
}

BlocksAhead::~BlocksAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::optional<BlockPiece> BlocksAhead::next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return handed_ > taken_ || done_; });
  // Pieces made before the maker ended are given out before its failure or the end is reported.
  if (handed_ > taken_) {
    // The buffer of the piece taken before this one is free again.
    auto piece = pieces_[taken_++ % pieces_.size()];
    lock.unlock();
    changed_.notify_all();
    return piece;
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::nullopt;
}

unsigned char* BlocksAhead::room() {
  std::unique_lock lock(mutex_);
  // In use: the caller's piece (taken_ - 1) and those not yet taken.
  changed_.wait(lock, [&] { return handed_ - taken_ < buffers_ - 1 || stop_; });
  // With 4 buffers, taken_ 5 and handed_ 7, the caller holds buffer 0 and pieces 5 and 6 sit in 1
  // and 2, so piece 7 gets buffer 3; at handed_ 8 it would need the caller's buffer 0 and waits.
  return stop_ ? nullptr : buffer(handed_);
}

void BlocksAhead::hand_on(const BlockPiece& piece) {
  {
    std::lock_guard lock(mutex_);
    pieces_[handed_ % pieces_.size()] = piece;
    ++handed_;
  }
  changed_.notify_all();
}

void BlocksAhead::run(const Maker& make) {
  try {
    make(*this);
  } catch (...) {
    std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    // Set after any failure is stored, so a waiting next() always wakes and sees it.
    done_ = true;
  }
  changed_.notify_all();
}

}  // namespace tarnel::usb
