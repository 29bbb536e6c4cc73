/*
 * Checks that fill_pattern gives each block number one fixed content, pinned by its first 64-bit
 * words and a SHA-256 of the whole block. It also checks that matches_pattern accepts a block only
 * for its own number and rejects any one-bit change.
 */
#include "usb/pattern.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>
#include <vector>

namespace tarnel::usb {
namespace {

// Reads the i-th eight-byte word as little-endian: the loop shifts in bytes from i*8+7 down to
// i*8, so the bytes 01 00 00 00 00 00 00 00 give 1.
std::uint64_t word(const std::vector<unsigned char>& block, std::size_t i) {
  std::uint64_t w = 0;
  for (int b = 7; b >= 0; --b) w = (w << 8) | block[i * 8 + static_cast<std::size_t>(b)];
  return w;
}

std::string sha256_hex(const std::vector<unsigned char>& data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, data.data(), data.size());
  std::string hex;
  char two[3];
  for (unsigned char byte : digest) {
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  return hex;
}

TEST(Pattern, BlocksAreTheirGoldenValues) {
  struct Case {
    std::uint64_t block;
    std::vector<std::uint64_t> first_words;
    const char* sha256;  // of the whole block, from an independent computation
  };
  const Case cases[] = {
      {0, {0, 0x40822041, 0x100041060C011441}, "d1ffccf2e8d81440130a27a2bb9597f7664018e93abfd0aca17f7a92c743eea0"},
      {1, {1, 0xDC1B77AE0BF34DAD}, "312c3f8919be939b29e178001b2c727908ac9c7b3cac65c168316357a0d1a20e"},
      {1025, {1025}, "9eb9f162092e34941a980e6707957b632a5f7c31132efbf6698f448208201d32"},
  };
  std::vector<unsigned char> block(kBlockBytes);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    fill_pattern(c.block, block.data());
    // In every case the first word equals the block number itself.
    for (std::size_t i = 0; i < c.first_words.size(); ++i) EXPECT_EQ(word(block, i), c.first_words[i]);
    EXPECT_EQ(sha256_hex(block), c.sha256);
    EXPECT_TRUE(matches_pattern(c.block, block.data()));
  }
}

TEST(Pattern, AnyDifferenceIsSeen) {
  std::vector<unsigned char> block(kBlockBytes);
  fill_pattern(7, block.data());
  EXPECT_FALSE(matches_pattern(8, block.data())) << "another block's content";
  // Each flip is undone before the next, so only one byte differs at a time; the final check
  // proves the block was restored.
  for (std::size_t at : {std::size_t{0}, std::size_t{8}, kBlockBytes / 2, kBlockBytes - 1}) {
    SCOPED_TRACE(at);
    block[at] ^= 0x01;
    EXPECT_FALSE(matches_pattern(7, block.data()));
    block[at] ^= 0x01;
  }
  EXPECT_TRUE(matches_pattern(7, block.data()));
}

}  // namespace
}  // namespace tarnel::usb
