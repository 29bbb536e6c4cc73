/*
 * Times a sequential direct-I/O write of one file and its read back, both in 8 MiB chunks from one
 * buffer of xorshift bytes. speed_test_file creates the file, writes and flushes it, closes it,
 * then reopens it for the read. Any failed step gives nothing.
 */
#include "usb/speed_test_file.h"

#include <chrono>
#include <cmath>

#include "platform/direct_io.h"

namespace tarnel::usb {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kBufferBytes = kSpeedChunk + platform::kDirectAlignment;

// Allocated aligned, so the aligned window is the buffer's start.
platform::DirectBuffer pattern_buffer() {
  auto buffer = platform::direct_buffer(kBufferBytes);
  unsigned char* p = buffer.get();
  std::uint64_t s = 0x12345678;
  for (std::size_t j = 0; j < kBufferBytes; ++j) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    p[j] = static_cast<unsigned char>(s);
  }
  return buffer;
}

double mb_per_second(double bytes, Clock::duration elapsed) {
  double secs = std::chrono::duration<double>(elapsed).count();
  // Whole megabytes per second: 268,435,456 bytes in 2 s give 134.2, rounded to 134.
  return std::round(bytes / 1e6 / secs);
}

std::optional<double> timed_write(platform::DirectFile& file, const unsigned char* window, std::uint32_t size) {
  auto start = Clock::now();
  std::uint64_t written = 0;
  // At least one chunk is written; with size a multiple of kSpeedChunk the loop writes exactly
  // size bytes.
  do {
    if (!file.write_all(window, kSpeedChunk)) return std::nullopt;
    written += kSpeedChunk;
  } while (written < size);
  if (!file.flush()) return std::nullopt;
  return mb_per_second(size, Clock::now() - start);
}

std::optional<double> timed_read(platform::DirectFile& file, unsigned char* window, std::uint32_t size) {
  auto start = Clock::now();
  std::uint64_t sum = 0;
  while (sum < size) {
    auto n = file.read_some(window, kSpeedChunk);
    if (!n) return std::nullopt;
    // A file that ends early ends the read, and the speed comes from the bytes actually read.
    if (*n == 0) break;
    sum += *n;
  }
  return mb_per_second(static_cast<double>(sum), Clock::now() - start);
}

}  // namespace

std::uint32_t speed_test_bytes(std::uint32_t size_mib) {
  // Adding 7 MiB and clearing the bits below 8 MiB rounds up: 256 stays 256 MiB, and 257 becomes
  // 264 MiB.
  return ((size_mib << 20) + (7u << 20)) & 0x7F800000u;
}

std::optional<FileSpeeds> speed_test_file(const std::filesystem::path& path, std::uint32_t size_mib) {
  auto buffer = pattern_buffer();
  const std::uint32_t size = speed_test_bytes(size_mib);

  auto out = platform::DirectFile::create(path, platform::CreateMode::replace);
  if (!out) return std::nullopt;
  auto write_mbs = timed_write(*out, buffer.get(), size);
  // The write was timed before the close, but a failed close still fails the test.
  if (!out->close() || !write_mbs) return std::nullopt;

  auto in = platform::DirectFile::open_read(path);
  if (!in) return std::nullopt;
  auto read_mbs = timed_read(*in, buffer.get(), size);
  if (!read_mbs) return std::nullopt;
  return FileSpeeds{*write_mbs, *read_mbs};
}

}  // namespace tarnel::usb
