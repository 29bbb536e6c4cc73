#pragma once
// A throw-away folder tree for a test: a profile, a scanned folder, or a
// stand-in for /proc, /sys or /etc. Removed with everything in it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace tarnel::testing {

// A new folder of its own under `base`, made by this call (never one that
// was there before).
inline std::filesystem::path unique_folder(const std::filesystem::path& base, const std::string& prefix) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (;;) {
    auto p = base / (prefix + std::to_string(random() % 1000000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) return p;
    if (ec) throw std::filesystem::filesystem_error("cannot make a temporary folder", p, ec);
  }
}

class TempTree {
 public:
  explicit TempTree(const std::filesystem::path& base = std::filesystem::temp_directory_path())
      : root_(unique_folder(base, "tarnel-tree-")) {}
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path operator/(const std::string& rel) const { return root_ / rel; }

  void write(const std::string& rel, const std::string& content) const {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  void link(const std::string& rel, const std::string& target) const {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::filesystem::create_symlink(target, p);
  }
  // Sparse, so large files cost no disk.
  std::filesystem::path sparse_file(const std::filesystem::path& rel, std::uintmax_t bytes) const {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).put('\0');
    std::filesystem::resize_file(p, bytes);
    return p;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace tarnel::testing
