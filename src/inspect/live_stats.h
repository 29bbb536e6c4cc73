#pragma once
// One sample of the computer's load, measured against the previous sample.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/live_state.h"
#include "json/json.h"
#include "platform/sysinfo.h"

namespace tarnel::inspect {

struct TopProcess {
  std::string name;
  float cpu_pct = 0;  // percent of the whole computer
  std::uint64_t mem_mb = 0;
};
void to_json(Json& j, const TopProcess& process);

struct LiveStats {
  float cpu_pct = 0;
  std::vector<float> per_core;
  double mem_used_gb = 0;
  double mem_total_gb = 0;
  double swap_used_gb = 0;
  double net_down_mbps = 0;
  double net_up_mbps = 0;
  std::uint64_t processes = 0;
  std::vector<TopProcess> top;
};
void to_json(Json& j, const LiveStats& stats);

// What one sample reads from the refreshed state.
struct LiveInput {
  float overall_pct = 0;
  std::vector<float> per_core_pct;
  platform::Memory memory;
  std::vector<platform::ProcessInfo> processes;
  std::vector<platform::NetInterface> interfaces;
  double elapsed_secs = 0;
};

LiveStats compute_live_stats(const LiveInput& input);

// Processes of one program share a key: "App Helper (GPU).exe" and "App.exe"
// both count as "App".
std::string process_group_key(std::string_view name);
// The busiest groups, at most 8, each as a share of all n processors.
std::vector<TopProcess> top_processes(const std::vector<platform::ProcessInfo>& processes, unsigned n);
// Busiest first; rows of equal usage keep their order.
void sort_top_processes(std::vector<TopProcess>& rows);

// Seconds between two clock readings; 0 when `earlier` is later than `now`.
double elapsed_secs(std::chrono::steady_clock::time_point earlier, std::chrono::steady_clock::time_point now);

// Refreshes the state and reads what one sample needs.
LiveInput refresh_and_read(LiveState& state);
using LiveReader = LiveInput (*)(LiveState&);

// A reader that fails while holding the lock poisons the state for good:
// every later sample is the all-zero record.
Json live_stats(LiveState& state);
Json live_stats(LiveState& state, LiveReader read);
Json live_stats_fallback();

}  // namespace tarnel::inspect
