/*
 * Move operations and destructors for four owners of system handles. Each move takes the other
 * object's handle and leaves the no-handle value behind (kNoHandle or -1), so the moved-from
 * object's destructor does nothing to the resource. Move assignment first lets go of what this
 * object already holds and only then takes the other's. The self-assignment check is needed
 * because releasing first would otherwise close the very handle about to be taken.
 */
#include <utility>

#include "platform/direct_io.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace tarnel::platform {

DirectFile::DirectFile(DirectFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), uncached_(other.uncached_), out_of_space_(other.out_of_space_) {}

DirectFile& DirectFile::operator=(DirectFile&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, kNoHandle);
    uncached_ = other.uncached_;
    out_of_space_ = other.out_of_space_;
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
    // Closes both the folder handle and its parent handle held here before taking the other's
    // pair.
    release();
    parent_ = std::exchange(other.parent_, kNoHandle);
    folder_ = std::exchange(other.folder_, kNoHandle);
    name_ = std::move(other.name_);
    path_ = std::move(other.path_);
  }
  return *this;
}

DirectFolder::~DirectFolder() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileLock::~FileLock() { release(); }

StagedFile::StagedFile(StagedFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), temp_(std::move(other.temp_)), path_(std::move(other.path_)) {
  // A moved-from path is only left valid, not surely empty, and discard unlinks any temp_ that is
  // not empty: clearing it keeps the other's destructor from deleting the staged file now owned
  // here.
  other.temp_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    // Closes this object's own staged file and deletes its temporary before the other's is taken.
    discard();
    handle_ = std::exchange(other.handle_, -1);
    temp_ = std::move(other.temp_);
    path_ = std::move(other.path_);
    other.temp_.clear();
  }
  return *this;
}

StagedFile::~StagedFile() { discard(); }

}  // namespace tarnel::platform
