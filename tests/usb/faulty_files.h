#pragma once
// The verifier's real file layer with faults of a bad device laid over it,
// recording what the verifier made.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "usb/pattern.h"
#include "usb/verify_files.h"

namespace tarnel::usb::fakes {

struct Faults {
  std::optional<std::uint64_t> fail_write_at;  // the block whose write fails
  std::optional<int> fail_create;              // error code of every create
  std::optional<std::uint64_t> unreadable_file;
  // Reads of block b from here on return block b - wrap_at, as a device that
  // stores less than it claims and maps later addresses onto earlier ones.
  std::optional<std::uint64_t> wrap_at;
  bool discard_writes = false;  // nothing reaches the disk
  std::optional<std::uint64_t> no_space_at;  // the block whose write is refused for want of space
  std::optional<std::uint64_t> free_bytes;   // what the volume shows free, when set
  // Just before the clean-up, someone else puts their own file at this name.
  std::optional<std::string> planted;
  // Bytes, by offset across the files, read back changed.
  std::vector<std::uint64_t> flipped_at;
  std::function<void(std::uint64_t block)> on_read;  // called as each block is read back
};

struct Made {
  std::map<std::string, std::uint64_t> bytes_written;  // by file name
};

class FaultyFiles final : public VerifyFileLayer {
 public:
  explicit FaultyFiles(Faults faults) : faults_(faults) {}
  const Made& made() const { return made_; }

  usb::Made<VerifyFolder> make_folder(const std::filesystem::path& wanted) override {
    auto real = device_files().make_folder(wanted);
    if (!real.value) return real;
    return {std::make_unique<Folder>(*this, std::move(real.value), wanted), 0};
  }

 private:
  class File final : public VerifyFile {
   public:
    File(FaultyFiles& owner, std::unique_ptr<VerifyFile> real, std::string name)
        : owner_(owner), real_(std::move(real)), name_(std::move(name)), first_block_(std::stoull(name_) * 1024) {}

    bool write_all(const unsigned char* data, std::size_t size) override {
      const std::uint64_t block = first_block_ + position_ / kBlockBytes;
      out_of_space_ = owner_.faults_.no_space_at == block;
      if (owner_.faults_.fail_write_at == block || out_of_space_) return false;
      if (owner_.faults_.wrap_at && block < *owner_.faults_.wrap_at)
        owner_.stored_[block].assign(data, data + size);
      position_ += size;
      owner_.made_.bytes_written[name_] += size;
      return owner_.faults_.discard_writes || real_->write_all(data, size);
    }
    bool out_of_space() const override { return out_of_space_; }
    void flush() override { real_->flush(); }
    std::optional<std::size_t> read_some(unsigned char* data, std::size_t size) override {
      const std::uint64_t block = first_block_ + position_ / kBlockBytes;
      if (owner_.faults_.on_read) owner_.faults_.on_read(block);
      auto n = real_->read_some(data, size);
      if (n && *n == kBlockBytes && owner_.faults_.wrap_at && block >= *owner_.faults_.wrap_at) {
        const auto& earlier = owner_.stored_[block - *owner_.faults_.wrap_at];
        std::memcpy(data, earlier.data(), kBlockBytes);
      }
      if (!n) return n;
      const std::uint64_t from = (first_block_ << 20) + position_;
      for (auto at : owner_.faults_.flipped_at)
        if (at >= from && at < from + *n) data[at - from] ^= 0x40;
      position_ += *n;
      return n;
    }

   private:
    FaultyFiles& owner_;
    std::unique_ptr<VerifyFile> real_;
    std::string name_;
    std::uint64_t first_block_;
    std::uint64_t position_ = 0;
    bool out_of_space_ = false;
  };

  class Folder final : public VerifyFolder {
   public:
    Folder(FaultyFiles& owner, std::unique_ptr<VerifyFolder> real, std::filesystem::path path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}
    usb::Made<VerifyFile> create(const std::string& name) override {
      if (owner_.faults_.fail_create) return {nullptr, *owner_.faults_.fail_create};
      auto real = real_->create(name);
      if (!real.value) return real;
      owner_.made_.bytes_written[name] = 0;
      return {std::make_unique<File>(owner_, std::move(real.value), name), 0};
    }
    std::unique_ptr<VerifyFile> open_read(const std::string& name) override {
      if (owner_.faults_.unreadable_file && std::stoull(name) == *owner_.faults_.unreadable_file) return nullptr;
      auto real = real_->open_read(name);
      if (!real) return nullptr;
      return std::make_unique<File>(owner_, std::move(real), name);
    }
    std::optional<std::uint64_t> free_bytes() const override {
      return owner_.faults_.free_bytes ? owner_.faults_.free_bytes : real_->free_bytes();
    }
    void remove() override {
      if (owner_.faults_.planted) {
        const auto theirs = path_.parent_path() / "theirs";
        std::ofstream(theirs) << "theirs";
        std::filesystem::rename(theirs, path_ / *owner_.faults_.planted);
      }
      real_->remove();
    }

   private:
    FaultyFiles& owner_;
    std::unique_ptr<VerifyFolder> real_;
    std::filesystem::path path_;
  };

  Faults faults_;
  Made made_;
  std::map<std::uint64_t, std::vector<unsigned char>> stored_;
};

}  // namespace tarnel::usb::fakes
