#pragma once
// The timed file test: sequential write and read speed on one file.
#include <cstdint>
#include <filesystem>
#include <cstddef>
#include <optional>

namespace tarnel::usb {

struct FileSpeeds {
  double write_mbs;  // whole MB/s (10^6 bytes)
  double read_mbs;
};

// Writes size_mib MiB, rounded up to whole 8 MiB chunks, through to the
// device, flushes, and reads it back uncached. Nothing when an open, a
// write, the flush or a read fails. The file is left for the caller.
std::optional<FileSpeeds> speed_test_file(const std::filesystem::path& path, std::uint32_t size_mib);

// The bytes the test writes: size_mib MiB rounded up to a multiple of 8 MiB.
std::uint32_t speed_test_bytes(std::uint32_t size_mib);

// Every transfer moves one chunk.
inline constexpr std::size_t kSpeedChunk = 8u << 20;

}  // namespace tarnel::usb
