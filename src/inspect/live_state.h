#pragma once
// The shared live-statistics state: one instance per process, behind one lock.
#include <chrono>
#include <mutex>

#include "platform/sysinfo.h"

namespace tarnel::inspect {

class LiveState {
 public:
  // Starts the processor counters and reads the network list once; memory
  // and the process table are first read by the first sample.
  explicit LiveState(platform::SysRoots roots = {});
  LiveState(const LiveState&) = delete;
  LiveState& operator=(const LiveState&) = delete;

  std::mutex mutex;
  // Set when a holder failed while holding the lock.
  bool poisoned = false;
  platform::SysRoots roots;
  platform::ProcessorUsage processors;
  platform::Memory memory;
  platform::ProcessTable processes;
  platform::NetworkList network;
  std::chrono::steady_clock::time_point previous_sample;
};

}  // namespace tarnel::inspect
