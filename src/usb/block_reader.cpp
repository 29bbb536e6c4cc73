/*
 * Reads the verify files' blocks on the BlocksAhead thread, file after file, handing each block on
 * as a piece so that next() sees them in block order.
 */
#include "usb/block_reader.h"

#include <algorithm>

#include "usb/pattern.h"
#include "usb/verify_worker.h"

namespace tarnel::usb {
namespace {

// One for the block the caller checks, the others for blocks read ahead.
constexpr std::size_t kReadBuffers = 4;

// Fills a whole block across short reads; an error, or the file ending before kBlockBytes, marks
// the block unreadable.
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

BlockReader::BlockReader(VerifyFolder& folder, std::uint64_t blocks)
    : folder_(folder), blocks_(blocks), ahead_(kReadBuffers, kBlockBytes, [this](BlocksAhead& a) { read_all(a); }) {}

void BlockReader::read_all(BlocksAhead& ahead) {
  // File k holds blocks from k * kBlocksPerFile; the last file may hold fewer, up to blocks_.
  for (std::uint64_t k = 0; k * kBlocksPerFile < blocks_; ++k) {
    const std::uint64_t first = k * kBlocksPerFile;
    const std::uint64_t count = std::min(blocks_ - first, kBlocksPerFile);
    auto file = folder_.open_read(verify_file_name(k));
    if (!file) {
      // room() is still taken, though nothing is read into it, so the pieces stay within the ring
      // and a stop is seen.
      if (!ahead.room()) return;
      ahead.hand_on({first, count, nullptr});
      continue;
    }
    for (std::uint64_t b = first; b < first + count; ++b) {
      unsigned char* into = ahead.room();
      if (!into) return;
      ahead.hand_on({b, 1, read_block(*file, into) ? into : nullptr});
    }
  }
}

}  // namespace tarnel::usb
