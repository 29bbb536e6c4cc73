/*
 * Turns one refresh of the shared live state into a load sample. refresh_and_read refreshes
 * processors, memory, processes and network and copies what a sample needs into a LiveInput.
 * compute_live_stats then rounds usage, converts memory to GiB, turns byte counter rises into
 * megabits per second and groups processes into the busiest few. live_stats runs both under the
 * state's mutex and poisons the state when the reader throws.
 */
#include "inspect/live_stats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "core/log.h"
#include "json/reply_text.h"
#include "json/text.h"

namespace tarnel::inspect {

namespace {

constexpr double kInvGiB = 9.313225746154785e-10;
constexpr std::size_t kTopCount = 8;
// Rates are divided by at least this many seconds, so two samples taken almost at once do not give
// a huge rate.
constexpr double kMinRateSpan = 0.2;

// Larger keys sort later under the IEEE total order of 32-bit floats.
std::int32_t total_order_key(float f) {
  std::int32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  // Negative floats have the sign bit set, so flipping their other 31 bits reverses their order
  // while positives keep theirs. This puts -1.0 below -0.5 and a NaN with a clear sign above every
  // number.
  return bits ^ ((bits >> 31) & 0x7fffffff);
}

bool is_loopback(const std::string& name) { return name.size() >= 2 && name.compare(0, 2, "lo") == 0; }

// A counter that restarted lower counts as no rise instead of wrapping around.
std::uint64_t rise(std::uint64_t now, std::uint64_t before) { return now > before ? now - before : 0; }

double megabits_per_sec(std::uint64_t bytes, double secs) {
  // Bytes to bits, per second, in millions: 1,250,000 bytes over one second gives 10.0.
  return json::round1(static_cast<double>(bytes) * 8.0 / secs / 1'000'000.0);
}

}  // namespace

std::string process_group_key(std::string_view name) {
  std::string key = text::valid_utf8(name);
  // Everything from the first " Helper" on is cut, then every trailing ".exe", so "App.exe.exe"
  // also gives "App".
  if (auto at = key.find(" Helper"); at != std::string::npos) key.resize(at);
  while (key.size() >= 4 && key.compare(key.size() - 4, 4, ".exe") == 0) key.resize(key.size() - 4);
  return key;
}

void sort_top_processes(std::vector<TopProcess>& rows) {
  // Comparing integer keys gives a strict order even when a usage is NaN, and stable_sort keeps
  // equal rows in their incoming order.
  std::stable_sort(rows.begin(), rows.end(), [](const TopProcess& a, const TopProcess& b) {
    return total_order_key(a.cpu_pct) > total_order_key(b.cpu_pct);
  });
}

std::vector<TopProcess> top_processes(const std::vector<platform::ProcessInfo>& processes, unsigned n) {
  struct Group {
    float cpu = 0;
    std::uint64_t bytes = 0;
  };
  std::unordered_map<std::string, Group> groups;
  for (const auto& p : processes) {
    Group& g = groups[process_group_key(p.name)];
    g.cpu += p.cpu_pct;
    g.bytes += p.resident_bytes;
  }
  // Summed usage is divided by the processor count, at least 1, so a group summing 200 on 8
  // processors shows 25.0.
  const float count = static_cast<float>(std::max(n, 1u));
  std::vector<TopProcess> rows;
  rows.reserve(groups.size());
  // Resident bytes become whole mebibytes, rounded down.
  for (auto& [key, g] : groups) rows.push_back({key, json::round1_f32(g.cpu / count), g.bytes / 1'048'576});
  if (rows.size() >= 2) sort_top_processes(rows);
  if (rows.size() > kTopCount) rows.resize(kTopCount);
  return rows;
}

double elapsed_secs(std::chrono::steady_clock::time_point earlier, std::chrono::steady_clock::time_point now) {
  if (earlier > now) return 0;
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - earlier).count();
  // Whole seconds and the remainder convert apart, so the double keeps nanosecond precision over
  // long spans.
  return static_cast<double>(ns / 1'000'000'000) + static_cast<double>(ns % 1'000'000'000) / 1e9;
}

LiveStats compute_live_stats(const LiveInput& in) {
  LiveStats s;
  s.cpu_pct = json::round1_f32(in.overall_pct);
  s.per_core.reserve(in.per_core_pct.size());
  // Per-core figures round to whole percent; the overall figure keeps one decimal.
  for (float u : in.per_core_pct) s.per_core.push_back(std::round(u));

  const auto& m = in.memory;
  // Used memory is total minus available, clamped at zero when available exceeds total.
  s.mem_used_gb = json::round1(static_cast<double>(rise(m.total_bytes, m.available_bytes)) * kInvGiB);
  s.mem_total_gb = json::round1(static_cast<double>(m.total_bytes) * kInvGiB);
  s.swap_used_gb = json::round1(static_cast<double>(m.swap_used_bytes) * kInvGiB);

  std::uint64_t received = 0, transmitted = 0;
  for (const auto& i : in.interfaces) {
    // Names starting with "lo" are skipped, so loopback traffic does not count as network use.
    if (is_loopback(i.name)) continue;
    received += rise(i.now.received_bytes, i.previous.received_bytes);
    transmitted += rise(i.now.transmitted_bytes, i.previous.transmitted_bytes);
  }
  double span = std::max(in.elapsed_secs, kMinRateSpan);
  s.net_down_mbps = megabits_per_sec(received, span);
  s.net_up_mbps = megabits_per_sec(transmitted, span);

  s.processes = in.processes.size();
  // The per-core count is the divisor for each group's share.
  s.top = top_processes(in.processes, static_cast<unsigned>(in.per_core_pct.size()));
  return s;
}

void to_json(Json& j, const TopProcess& p) {
  j["name"] = p.name;
  j["cpu_pct"] = json::f32(p.cpu_pct);
  j["mem_mb"] = p.mem_mb;
}

void to_json(Json& j, const LiveStats& s) {
  j["cpu_pct"] = json::f32(s.cpu_pct);
  Json per = Json::array();
  for (float u : s.per_core) per.push_back(json::f32(u));
  j["per_core"] = std::move(per);
  j["mem_used_gb"] = s.mem_used_gb;
  j["mem_total_gb"] = s.mem_total_gb;
  j["swap_used_gb"] = s.swap_used_gb;
  j["net_down_mbps"] = s.net_down_mbps;
  j["net_up_mbps"] = s.net_up_mbps;
  j["processes"] = s.processes;
  j["top"] = s.top;
}

LiveInput refresh_and_read(LiveState& st) {
  st.processors.refresh();
  st.memory = platform::read_memory(st.roots).value_or(platform::Memory{});
  st.processes.refresh(st.processors);
  auto now = std::chrono::steady_clock::now();
  LiveInput in;
  // The span runs from the previous sample, or from construction on the first sample, and the
  // stored time then moves up to this sample.
  in.elapsed_secs = elapsed_secs(st.previous_sample, now);
  st.previous_sample = std::chrono::steady_clock::now();
  st.network.refresh();
  in.overall_pct = st.processors.overall_pct();
  in.per_core_pct = st.processors.per_processor_pct();
  in.memory = st.memory;
  in.processes = st.processes.processes();
  in.interfaces = st.network.interfaces();
  return in;
}

Json live_stats(LiveState& state) { return live_stats(state, refresh_and_read); }

Json live_stats(LiveState& state, LiveReader read) {
  LiveStats stats;
  {
    std::lock_guard lock(state.mutex);
    // Once poisoned, every sample is the fallback record and the reader is never called again.
    if (state.poisoned) return live_stats_fallback();
    try {
      stats = compute_live_stats(read(state));
    } catch (const std::exception& e) {
      // The state is marked before rethrowing, since the reader may have stopped partway through
      // its refresh. The exception still reaches the caller.
      state.poisoned = true;
      core::log_failure("live_stats", std::string("the live state is poisoned: ") + e.what());
      throw;
    } catch (...) {
      state.poisoned = true;
      core::log_failure("live_stats", "the live state is poisoned");
      throw;
    }
  }
  // The JSON is built after the lock is released.
  return Json(stats);
}

Json live_stats_fallback() { return Json(LiveStats{}); }

}  // namespace tarnel::inspect
