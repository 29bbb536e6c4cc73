#pragma once
// How much of one processor each process used between two readings of the
// process table: the one rule both systems' tables measure by.
#include <cstdint>
#include <unordered_map>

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
  bool seen(int pid) const { return now_.count(pid) != 0; }
  // The reading saw every process: it is the base of the next one, and the
  // processes it did not see are forgotten. A table that could not be read
  // is never completed, and neither is a reading without processor time:
  // the last complete one stays the base.
  void complete();

 private:
  unsigned processors_ = 0;
  std::uint64_t total_ = 0;
  float span_ = 0;
  std::unordered_map<int, std::uint64_t> now_;
  std::uint64_t base_total_ = 0;
  std::unordered_map<int, std::uint64_t> base_;
};

}  // namespace tarnel::platform
