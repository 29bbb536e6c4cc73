// Moving and closing a direct file or folder, the same on both systems.
#include "platform/direct_io.h"

#include <utility>

namespace tarnel::platform {

// The source is left with kNoHandle, so its destructor's close has nothing to close and the handle
// is closed exactly once.
DirectFile::DirectFile(DirectFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), uncached_(other.uncached_), out_of_space_(other.out_of_space_) {}

DirectFile& DirectFile::operator=(DirectFile&& other) noexcept {
  if (this != &other) {
    // The target's own handle is closed first; otherwise it would be lost when overwritten.
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
    uncached_ = other.uncached_;
    out_of_space_ = other.out_of_space_;
  }
  return *this;
}

DirectFile::~DirectFile() { close(); }

// Both handles are taken and left as kNoHandle in the source, so releasing the source touches
// neither.
DirectFolder::DirectFolder(DirectFolder&& other) noexcept
    : parent_(std::exchange(other.parent_, kNoHandle)),
      folder_(std::exchange(other.folder_, kNoHandle)),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)) {}

DirectFolder& DirectFolder::operator=(DirectFolder&& other) noexcept {
  if (this != &other) {
    release();
    parent_ = std::exchange(other.parent_, kNoHandle);
    folder_ = std::exchange(other.folder_, kNoHandle);
    name_ = std::move(other.name_);
    path_ = std::move(other.path_);
  }
  return *this;
}

// release rather than a single close, since the parent handle may be held open beside the
// folder's.
DirectFolder::~DirectFolder() { release(); }

}  // namespace tarnel::platform
