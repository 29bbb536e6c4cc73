#pragma once
// Unsigned little-endian fields of a file format read from its bytes;
// nothing for a field that does not lie wholly inside the bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnel::update {

class ByteFields {
 public:
  explicit ByteFields(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint64_t> at(std::uint64_t offset, std::size_t width) const {
    if (offset > bytes_.size() || width > bytes_.size() - offset) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      std::size_t index = static_cast<std::size_t>(offset) + width - 1 - i;
      value = (value << 8) | static_cast<unsigned char>(bytes_[index]);
    }
    return value;
  }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// `value` rounded up to a multiple of `align` (a power of two), or nothing
// when that overflows.
inline std::optional<std::uint64_t> align_up(std::uint64_t value, std::uint64_t align) {
  if (value > UINT64_MAX - (align - 1)) return std::nullopt;
  return (value + align - 1) & ~(align - 1);
}

}  // namespace tarnel::update
