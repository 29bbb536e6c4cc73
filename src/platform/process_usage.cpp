#include "platform/process_usage.h"

#include <algorithm>

namespace tarnel::platform {

namespace {

auto by_pid = [](const std::pair<int, std::uint64_t>& entry, int pid) { return entry.first < pid; };

}  // namespace

void ProcessUsage::begin(std::uint64_t total_time, unsigned processors) {
  if (processors > 0) processors_ = processors;
  total_ = total_time;
  // Processor time that passed on one processor since the base.
  bool measurable = processors_ > 0 && base_total_ != 0 && total_time > base_total_;
  span_ = measurable ? static_cast<float>(total_time - base_total_) / static_cast<float>(processors_) : 0.0f;
  now_.clear();
  now_sorted_ = true;
  cursor_ = 0;
}

// /proc lists ids in increasing order, so the entry mostly lies a step or two
// after the last one found; a longer way, or an id out of order as a Windows
// snapshot gives them, is searched for.
ProcessUsage::Times::const_iterator ProcessUsage::base_entry(int pid) {
  constexpr int kSteps = 4;
  auto at = base_.cbegin() + static_cast<std::ptrdiff_t>(std::min(cursor_, base_.size()));
  if (at != base_.cbegin() && std::prev(at)->first >= pid) {
    at = std::lower_bound(base_.cbegin(), at, pid, by_pid);
  } else {
    for (int step = 0; step < kSteps && at != base_.cend() && at->first < pid; ++step) ++at;
    if (at != base_.cend() && at->first < pid) at = std::lower_bound(at, base_.cend(), pid, by_pid);
  }
  cursor_ = static_cast<std::size_t>(at - base_.cbegin());
  return at;
}

float ProcessUsage::usage(int pid, std::uint64_t used_time) {
  if (!now_.empty() && pid <= now_.back().first) now_sorted_ = false;
  now_.emplace_back(pid, used_time);
  auto before = base_entry(pid);
  if (before == base_.end() || before->first != pid || span_ <= 0 || used_time < before->second) return 0.0f;
  return static_cast<float>(used_time - before->second) / span_ * 100.0f;
}

// A process listed twice counts once, by its last time, as a map kept it.
void ProcessUsage::sort_now() {
  if (now_sorted_) return;
  std::stable_sort(now_.begin(), now_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto last_of_each = std::unique(now_.rbegin(), now_.rend(), [](const auto& a, const auto& b) { return a.first == b.first; });
  now_.erase(now_.begin(), last_of_each.base());
  now_sorted_ = true;
}

bool ProcessUsage::seen(int pid) {
  sort_now();
  auto at = std::lower_bound(now_.begin(), now_.end(), pid, by_pid);
  return at != now_.end() && at->first == pid;
}

void ProcessUsage::complete() {
  if (total_ == 0) return;
  sort_now();
  base_.swap(now_);
  now_.clear();
  cursor_ = 0;
  base_total_ = total_;
}

}  // namespace tarnel::platform
