#pragma once
// Summing the files under a category's folders within a time budget, and
// picking out the large ones.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::inspect {

struct StorageCategory {
  std::string id;
  std::uint64_t bytes = 0;
  // The sum is a lower bound: the budget ran out, or a root could not be listed.
  bool partial = false;
};

struct LargeFile {
  std::string path;
  std::string name;
  std::uint64_t bytes = 0;
  std::optional<std::int64_t> modified;  // seconds since 1970; none before it
};

// 300 MiB.
inline constexpr std::uint64_t kLargeFileBytes = 314'572'800;

// Appends one category for the roots (an empty or missing root adds
// nothing), and its large files when asked. Links are neither counted nor
// entered; the roots themselves are opened through links.
void walk_folder(std::vector<StorageCategory>& categories, const std::string& id,
                 const std::vector<std::filesystem::path>& roots, std::chrono::steady_clock::duration budget,
                 bool collect_large, std::vector<LargeFile>& large_files);

// Largest first, equal sizes in the order found; at most 20.
void keep_largest(std::vector<LargeFile>& files);

}  // namespace tarnel::inspect
