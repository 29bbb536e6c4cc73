#pragma once
// The system calls that move file data, routed through one table so tests
// can make them short, interrupted or failing.
#include <sys/types.h>

#include <cstddef>

namespace tarnel::platform::linux_io {

struct IoCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  ssize_t (*read)(int fd, void* data, std::size_t size);
  ssize_t (*pread)(int fd, void* data, std::size_t size, off_t offset);
};

// The real calls unless a test put others in.
IoCalls& io_calls();

}  // namespace tarnel::platform::linux_io
