#include <cstring>

#include "platform/direct_io.h"

namespace tarnel::platform {

DirectBuffer direct_buffer(std::size_t size) {
  auto* p = static_cast<unsigned char*>(::operator new[](size, std::align_val_t(kDirectAlignment)));
  std::memset(p, 0, size);
  return DirectBuffer(p);
}

}  // namespace tarnel::platform
