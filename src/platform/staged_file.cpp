// Moving and discarding a staged file, the same on both systems.
#include "platform/files.h"

#include <utility>

namespace tarnel::platform {

StagedFile::StagedFile(StagedFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      stage_(other.stage_),
      temp_(std::move(other.temp_)),
      path_(std::move(other.path_)) {
  // Clearing temp_ is needed because a moved-from string is not guaranteed to be empty; other is
  // left with handle -1 and no temp name.
  other.temp_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    // This object's current staging is discarded before its fields are overwritten by other's.
    discard();
    handle_ = std::exchange(other.handle_, -1);
    stage_ = other.stage_;
    temp_ = std::move(other.temp_);
    path_ = std::move(other.path_);
    other.temp_.clear();
  }
  return *this;
}

StagedFile::~StagedFile() { discard(); }

}  // namespace tarnel::platform
