#pragma once
// How much of one processor each process used between two readings of the
// process table: the one rule both systems' tables measure by.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarnel::platform {

class ProcessUsage {
 public:
  // A reading of the table begins, against the processors' time since the
  // system started, summed over `processors`: 0 when the system did not say,
  // which keeps the last count it gave. Without any count, or without
  // processor time, nothing is measured.
  void begin(std::uint64_t total_time, unsigned processors);
  // Percent of one processor the process used since the last complete
  // reading; 0 for a process that reading did not see.
  float usage(int pid, std::uint64_t used_time);
  bool seen(int pid);
  // The reading saw every process: it is the base of the next one, and the
  // processes it did not see are forgotten. A table that could not be read
  // is never completed, and neither is a reading without processor time:
  // the last complete one stays the base.
  void complete();

 private:
  unsigned processors_ = 0;
  std::uint64_t total_ = 0;
  float span_ = 0;
  // Sorted by process id, the order /proc lists them in: every sample of
  // thousands of processes then allocates nothing.
  using Times = std::vector<std::pair<int, std::uint64_t>>;
  void sort_now();
  Times now_;
  bool now_sorted_ = true;
  std::uint64_t base_total_ = 0;
  Times base_;
  // Where the last lookup in base_ ended: in id order, the next one starts there.
  std::size_t cursor_ = 0;
  Times::const_iterator base_entry(int pid);
};

}  // namespace tarnel::platform
