// The walk of storage_scan over its own folders, for bench/storage.mjs, which
// runs it in turn with `du -s` of the same folders.
//   bench_storage_walk           walks each category: id, ms, bytes, partial
//   bench_storage_walk --roots   the folders walked, one a line
#include <chrono>
#include <cstdio>
#include <cstring>

#include "inspect/storage.h"
#include "platform/path_text.h"

int main(int argc, char** argv) {
  using namespace tarnel::inspect;
  const bool roots_only = argc > 1 && std::strcmp(argv[1], "--roots") == 0;
  for (const auto& category : storage_categories()) {
    if (roots_only) {
      for (const auto& root : category.roots)
        if (!root.empty()) std::printf("%s\n", tarnel::platform::utf8_from_path(root).c_str());
      continue;
    }
    std::vector<StorageCategory> out;
    std::vector<LargeFile> large;
    const auto start = std::chrono::steady_clock::now();
    walk_folder(out, category.id, category.roots, category.budget, category.collect_large, large);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %.1f %llu %s\n", category.id, ms, static_cast<unsigned long long>(out[0].bytes),
                out[0].partial ? "partial" : "whole");
  }
  return 0;
}
