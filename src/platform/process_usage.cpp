#include "platform/process_usage.h"

namespace tarnel::platform {

void ProcessUsage::begin(std::uint64_t total_time, unsigned processors) {
  if (processors > 0) processors_ = processors;
  total_ = total_time;
  // Processor time that passed on one processor since the base.
  bool measurable = processors_ > 0 && base_total_ != 0 && total_time > base_total_;
  span_ = measurable ? static_cast<float>(total_time - base_total_) / static_cast<float>(processors_) : 0.0f;
  now_.clear();
}

float ProcessUsage::usage(int pid, std::uint64_t used_time) {
  now_.insert_or_assign(pid, used_time);
  auto before = base_.find(pid);
  if (before == base_.end() || span_ <= 0 || used_time < before->second) return 0.0f;
  return static_cast<float>(used_time - before->second) / span_ * 100.0f;
}

void ProcessUsage::complete() {
  if (total_ == 0) return;
  base_.swap(now_);
  now_.clear();
  base_total_ = total_;
}

}  // namespace tarnel::platform
