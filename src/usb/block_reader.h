#pragma once
// The read phase's blocks, read in file order on a thread of its own a few
// blocks ahead of the caller, so checking a block overlaps reading the next.
#include <cstdint>
#include <optional>

#include "usb/blocks_ahead.h"
#include "usb/verify_files.h"

namespace tarnel::usb {

// Block `first` read into `data`, or, with `data` null, `count` blocks from
// `first` that could not be read (a failed read, or a whole file that could
// not be opened).
using ReadPiece = BlockPiece;

class BlockReader {
 public:
  // Reads the first `blocks` blocks of the folder's files; throws
  // std::system_error when no thread can be made.
  BlockReader(VerifyFolder& folder, std::uint64_t blocks);

  // The next piece in file order, waiting for it; nothing after the last.
  // The previous piece's data may be reused from this call on. Rethrows
  // what the reader threw.
  std::optional<ReadPiece> next() { return ahead_.next(); }

 private:
  void read_all(BlocksAhead& ahead);

  VerifyFolder& folder_;
  const std::uint64_t blocks_;
  // Last, so the reader stops before what it reads goes.
  BlocksAhead ahead_;
};

}  // namespace tarnel::usb
