#pragma once
// The children of run_child still running, by what ends each of them with
// all it started (a process group, a job), on both systems.
#include <mutex>
#include <optional>
#include <set>

#include "platform/process.h"

namespace tarnel::platform {

template <class Id>
class ChildRegistry {
 public:
  // Runs `start_child`, which gives the new child's id or nothing, and keeps
  // the id; under the registry's lock, so end_all never misses a child being
  // started. Once new children are refused, nothing is started.
  template <class Start>
  std::optional<Id> start(Start&& start_child) {
    std::lock_guard lock(mutex_);
    if (ended_) return std::nullopt;
    std::optional<Id> id = start_child();
    if (id) ids_.insert(*id);
    return id;
  }

  // Before the child's id can be another's (its group reaped, its job closed).
  void forget(Id id) {
    std::lock_guard lock(mutex_);
    ids_.erase(id);
  }

  // Calls `end` with every child kept.
  template <class End>
  void end_all(AfterEnd after, End&& end) {
    std::lock_guard lock(mutex_);
    if (after == AfterEnd::refuse_new) ended_ = true;
    for (const Id& id : ids_) end(id);
  }

 private:
  std::mutex mutex_;
  std::set<Id> ids_;
  bool ended_ = false;
};

}  // namespace tarnel::platform
