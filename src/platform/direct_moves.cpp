/*
 * Defines the moves and destructors of DirectFile and DirectFolder. Each move takes the handles
 * from the source and leaves kNoHandle there, so only the last owner closes them. Assignment first
 * releases whatever the target held.
 */
#include <utility>

#include "platform/direct_io.h"

namespace tarnel::platform {

DirectFile::DirectFile(DirectFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), uncached_(other.uncached_) {}

DirectFile& DirectFile::operator=(DirectFile&& other) noexcept {
  if (this != &other) {
    // Closing first keeps the target's old handle from leaking.
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
    uncached_ = other.uncached_;
  }
  return *this;
}

DirectFile::~DirectFile() { close(); }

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

DirectFolder::~DirectFolder() { release(); }

}  // namespace tarnel::platform
