#pragma once
// Huge pages reserved while a disk benchmark runs, so that fio can be given the
// memory our direct buffers get (2 MiB-aligned, huge-page backed): fio's
// iomem=shmhuge takes its buffers from the reserved pool. The system's own count
// is put back when the benchmark ends.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::bench {

inline constexpr const char* kHugePagesCount = "/proc/sys/vm/nr_hugepages";

// A number field of /proc/meminfo ("HugePages_Free:      4"), or nothing.
inline std::optional<unsigned long> meminfo_field(const std::string& name) {
  std::ifstream in("/proc/meminfo");
  std::string key;
  unsigned long value = 0;
  while (in >> key >> value) {
    if (key == name + ":") return value;
    in.ignore(256, '\n');
  }
  return std::nullopt;
}

inline std::optional<unsigned long> read_count() {
  std::ifstream in(kHugePagesCount);
  unsigned long n = 0;
  if (!(in >> n)) return std::nullopt;
  return n;
}

inline bool write_count(unsigned long n) {
  std::ofstream out(kHugePagesCount);
  out << n << '\n';
  out.close();
  return static_cast<bool>(out);
}

class HugePageReserve {
 public:
  // Enough free 2 MiB pages for `mib` of buffers, reserving more when too few are free; fio's
  // alignment takes up to two pages more.
  explicit HugePageReserve(unsigned mib) {
    const unsigned long want = (mib + 1) / 2 + 2;
    const unsigned long free = meminfo_field("HugePages_Free").value_or(0);
    if (free >= want) {
      ready_ = true;
      return;
    }
    before_ = read_count();
    if (before_ && write_count(*before_ + (want - free)))
      ready_ = meminfo_field("HugePages_Free").value_or(0) >= want;
    if (!ready_) why_ = "could not reserve " + std::to_string(want) + " huge pages in " + kHugePagesCount +
                        " (needs root, or reserve them first)";
  }
  ~HugePageReserve() {
    if (before_) write_count(*before_);
  }
  HugePageReserve(const HugePageReserve&) = delete;
  HugePageReserve& operator=(const HugePageReserve&) = delete;

  bool ready() const { return ready_; }
  const std::string& why_not() const { return why_; }

 private:
  std::optional<unsigned long> before_;
  bool ready_ = false;
  std::string why_;
};

// fio's buffers from the reserved huge pages, as ours.
inline void with_huge_buffers(std::vector<std::string>& fio_args) {
  fio_args.push_back("--iomem=shmhuge");
  fio_args.push_back("--hugepage-size=2M");
}

}  // namespace tarnel::bench
