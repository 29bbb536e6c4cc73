/*
 * Runs the verifier's file layer on the real device by wrapping the platform's direct-I/O files
 * and folders. DeviceLayer makes the test folder, trying numbered names while the wanted one is
 * taken. DeviceFolder creates files and records each one's name and identity, so its remove
 * deletes only those recorded files before removing the folder itself. DeviceFile passes writes,
 * reads and flushes straight through. device_files hands out one layer that is never destroyed.
 */
#include "usb/verify_files.h"

#include <utility>
#include <vector>

#include "platform/direct_io.h"

namespace tarnel::usb {
namespace {

// Past this many taken names the folder is refused rather than searched for.
constexpr int kMaxFolderNames = 1000;

class DeviceFile final : public VerifyFile {
 public:
  explicit DeviceFile(platform::DirectFile file) : file_(std::move(file)) {}
  bool write_all(const unsigned char* data, std::size_t size) override { return file_.write_all(data, size); }
  bool out_of_space() const override { return file_.out_of_space(); }
  // The flush result is dropped because VerifyFile::flush returns nothing.
  void flush() override { (void)file_.flush(); }
  std::optional<std::size_t> read_some(unsigned char* data, std::size_t size) override {
    return file_.read_some(data, size);
  }

 private:
  platform::DirectFile file_;
};

class DeviceFolder final : public VerifyFolder {
 public:
  explicit DeviceFolder(platform::DirectFolder folder) : folder_(std::move(folder)) {}

  Made<VerifyFile> create(const std::string& name) override {
    int error = 0;
    auto file = folder_.create_file(name, &error);
    if (!file) return {nullptr, error};
    // A file whose identity is unknown is left behind rather than risk another's.
    if (auto identity = file->identity()) made_.emplace_back(name, *identity);
    return {std::make_unique<DeviceFile>(std::move(*file))};
  }

  std::unique_ptr<VerifyFile> open_read(const std::string& name) override {
    auto file = folder_.open_read(name);
    if (!file) return nullptr;
    return std::make_unique<DeviceFile>(std::move(*file));
  }

  std::optional<std::uint64_t> free_bytes() const override { return folder_.free_bytes(); }

  void remove() override {
    // Each file is removed by name together with the identity recorded at its creation. Clearing
    // the list means a second remove call deletes no files again.
    for (const auto& [name, identity] : made_) folder_.remove_file(name, identity);
    made_.clear();
    folder_.remove();
  }

 private:
  platform::DirectFolder folder_;
  std::vector<std::pair<std::string, platform::FileIdentity>> made_;
};

class DeviceLayer final : public VerifyFileLayer {
 public:
  Made<VerifyFolder> make_folder(const std::filesystem::path& wanted) override {
    const std::string base = wanted.filename().string();
    int error = 0;
    // Name 1 is the bare base, then base_2, base_3 and so on up to base_1000; for example, a taken
    // "Tarnel_check" leads to a try at "Tarnel_check_2".
    for (int n = 1; n <= kMaxFolderNames; ++n) {
      std::string name = n == 1 ? base : base + "_" + std::to_string(n);
      auto folder = platform::DirectFolder::make(wanted.parent_path(), name, &error);
      if (folder) return {std::make_unique<DeviceFolder>(std::move(*folder))};
      // Any failure other than a taken name ends the search at once.
      if (!platform::DirectFolder::name_taken(error)) break;
    }
    // When all 1000 names are taken, `error` holds the code from the last try.
    return {nullptr, error};
  }
};

}  // namespace

VerifyFileLayer& device_files() {
  static auto* layer = new DeviceLayer;
  return *layer;
}

}  // namespace tarnel::usb
