#pragma once
// The verifier's file layer: the test folder and its files. A seam, so
// tests can stand a faulty device in for the real one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarnel::usb {

// What an open or a make gives: the thing, or null and the system's error code.
template <class T>
struct Made {
  std::unique_ptr<T> value;
  int error = 0;
};

class VerifyFile {
 public:
  virtual ~VerifyFile() = default;
  // All of it, written through to the device; false when a write fails or
  // writes nothing.
  virtual bool write_all(const unsigned char* data, std::size_t size) = 0;
  // Whether the last failed write was refused for want of space.
  virtual bool out_of_space() const = 0;
  virtual void flush() = 0;
  // Bytes read (0 at the end), or nothing on failure.
  virtual std::optional<std::size_t> read_some(unsigned char* data, std::size_t size) = 0;
};

class VerifyFolder {
 public:
  virtual ~VerifyFolder() = default;
  // A new file, never one already there.
  virtual Made<VerifyFile> create(const std::string& name) = 0;
  // Null when the file cannot be opened.
  virtual std::unique_ptr<VerifyFile> open_read(const std::string& name) = 0;
  // Bytes that may still be written on its volume; nothing when unknown.
  virtual std::optional<std::uint64_t> free_bytes() const = 0;
  // Removes the files this folder made, then the folder itself; failures
  // are ignored, and nothing it did not make is touched, not even a file
  // put in place of one of its own.
  virtual void remove() = 0;
};

class VerifyFileLayer {
 public:
  virtual ~VerifyFileLayer() = default;
  // A folder of its own at `wanted`, or at wanted_2, wanted_3 ... when that
  // name is taken.
  virtual Made<VerifyFolder> make_folder(const std::filesystem::path& wanted) = 0;
};

// Unbuffered, written-through files on the real device.
VerifyFileLayer& device_files();

}  // namespace tarnel::usb
