/*
 * Creates a uniquely named folder under /tmp when built and deletes it with everything in it when
 * destroyed, so each instance owns one tree for its own lifetime. All paths are taken relative to
 * that root, and write and link first create any missing parent folders.
 */
#pragma once
// A throw-away folder tree that stands in for /proc, /sys or /etc in tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarnel::testing {

class TempTree {
 public:
  TempTree() {
    char tmpl[] = "/tmp/tarnel-tree-XXXXXX";
    // mkdtemp fills in the six X's in place, so the template has to be a writable array and not a
    // string literal.
    root_ = ::mkdtemp(tmpl);
  }
  ~TempTree() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
  }
  // Copying is deleted because two copies would both remove the same folder.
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
    // The target is stored as given and need not exist, which lets a test point proc/self/exe at a
    // path that is not on disk.
    std::filesystem::create_symlink(target, p);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace tarnel::testing
