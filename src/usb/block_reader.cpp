#include "usb/block_reader.h"

#include <algorithm>

#include "usb/pattern.h"
#include "usb/verify_worker.h"

namespace tarnel::usb {
namespace {

bool read_block(VerifyFile& file, unsigned char* into) {
  std::size_t got = 0;
  while (got < kBlockBytes) {
    auto n = file.read_some(into + got, kBlockBytes - got);
    if (!n || *n == 0) return false;
    got += *n;
  }
  return true;
}

}  // namespace

BlockReader::BlockReader(VerifyFolder& folder, std::uint64_t blocks) : folder_(folder), blocks_(blocks) {
  for (auto& b : buffers_) b = platform::direct_buffer(kBlockBytes);
  thread_ = std::thread([this] { read_all(); });
}

BlockReader::~BlockReader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::optional<ReadPiece> BlockReader::next() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return handed_ > taken_ || done_; });
  if (handed_ > taken_) {
    // The buffer of the piece taken before this one is free again.
    auto piece = pieces_[taken_++ % kBuffers];
    lock.unlock();
    changed_.notify_all();
    return piece;
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::nullopt;
}

bool BlockReader::wait_for_room() {
  std::unique_lock lock(mutex_);
  // In use: the caller's piece (taken_ - 1) and those not yet taken.
  changed_.wait(lock, [&] { return handed_ - taken_ < kBuffers - 1 || stop_; });
  return !stop_;
}

void BlockReader::hand_on(const ReadPiece& piece) {
  {
    std::lock_guard lock(mutex_);
    pieces_[handed_ % kBuffers] = piece;
    ++handed_;
  }
  changed_.notify_all();
}

void BlockReader::read_all() {
  try {
    for (std::uint64_t k = 0; k * kBlocksPerFile < blocks_; ++k) {
      const std::uint64_t first = k * kBlocksPerFile;
      const std::uint64_t count = std::min(blocks_ - first, kBlocksPerFile);
      auto file = folder_.open_read(verify_file_name(k));
      if (!file) {
        if (!wait_for_room()) return;
        hand_on({first, count, nullptr});
        continue;
      }
      for (std::uint64_t b = first; b < first + count; ++b) {
        if (!wait_for_room()) return;
        unsigned char* into = buffers_[handed_ % kBuffers].get();
        hand_on({b, 1, read_block(*file, into) ? into : nullptr});
      }
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
}

}  // namespace tarnel::usb
