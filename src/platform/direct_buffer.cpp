#include <cstring>

#include "platform/direct_io.h"

namespace tarnel::platform {

DirectBuffer direct_buffer(std::size_t size) {
  const std::size_t alignment = size >= kContiguousBytes ? kContiguousBytes : kDirectAlignment;
  auto* p = static_cast<unsigned char*>(::operator new[](size, std::align_val_t(alignment)));
  // Before the first touch, which is when the system picks the memory.
  if (alignment == kContiguousBytes) prefer_contiguous(p, size);
  std::memset(p, 0, size);
  return DirectBuffer(p, AlignedDelete{alignment});
}

}  // namespace tarnel::platform
