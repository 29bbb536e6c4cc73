/*
 * Checks the live-sample pipeline in layers. Process names are grouped into keys, and the busiest
 * groups are picked and sorted. A raw LiveInput is turned into rounded LiveStats and written as
 * JSON, and the command samples a LiveState. The pure functions get hand-built inputs. The command
 * tests use either a fake /proc tree or a reader that throws, and check that a failed read poisons
 * the state so every later sample gives the all-zero fallback reply.
 */
#include "inspect/live_stats.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <limits>

#include "json/reply_text.h"
#include "support/temp_tree.h"

namespace tarnel::inspect {
namespace {

using platform::NetInterface;
using platform::ProcessInfo;

// Bytes in a mebibyte, so the memory sums below land on whole megabytes: three processes of 100 *
// MiB give mem_mb 300.
constexpr std::uint64_t MiB = 1'048'576;

// Only a lower-case ".exe" is cut, and it is cut again when repeated ("tool.exe.exe" gives
// "tool"). A " Helper" part with a capital H and a leading blank ends the key. An invalid byte
// comes back as the replacement character.
TEST(ProcessGroupKey, CutsHelperAndExeSuffixes) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"chrome.exe", "chrome"},
      {"App Helper (Renderer).exe", "App"},
      {"App Helper.exe", "App"},
      {"AppHelper.exe", "AppHelper"},
      {"App helper.exe", "App helper"},
      {"SETUP.EXE", "SETUP.EXE"},
      {"tool.exe.exe", "tool"},
      {".exe", ""},
      {"bad\xff.exe", "bad\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the input name, since the loop runs all cases in one test.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(process_group_key(c.name), c.key);
  }
}

// The three "App" names share one key, so six processes make two groups. CPU is summed and divided
// by the processor count: chrome 10 + 20 + 58 = 88, and 88 / 8 = 11. App 50 + 30 + 0 = 80, and 80
// / 8 = 10. App's memory is MiB + MiB/2 + MiB/2 - 1, one byte short of 2 MiB, which truncates to 1
// MB.
TEST(TopProcesses, SumsGroupsAsShareOfAllProcessors) {
  std::vector<ProcessInfo> procs = {
      {1, "chrome.exe", 10.0f, 100 * MiB},   {2, "chrome.exe", 20.0f, 100 * MiB},
      {3, "chrome.exe", 58.0f, 100 * MiB},   {4, "App Helper (Renderer).exe", 50.0f, MiB},
      {5, "App Helper.exe", 30.0f, MiB / 2}, {6, "App.exe", 0.0f, MiB / 2 - 1},
  };
  auto top = top_processes(procs, 8);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].name, "chrome");
  EXPECT_FLOAT_EQ(top[0].cpu_pct, 11.0f);  // 88 / 8
  EXPECT_EQ(top[0].mem_mb, 300u);
  EXPECT_EQ(top[1].name, "App");
  EXPECT_FLOAT_EQ(top[1].cpu_pct, 10.0f);  // 80 / 8
  EXPECT_EQ(top[1].mem_mb, 1u) << "rounded down";

  // A processor count of 0 is treated as 1, so the 33 % share passes through unchanged.
  auto no_processors = top_processes({{1, "x", 33.0f, 0}}, 0);
  EXPECT_FLOAT_EQ(no_processors[0].cpu_pct, 33.0f) << "divides by at least 1";
}

// Twelve groups with CPU 0 to 11 and a processor count of 1. Only the eight highest, p11 down to
// p4, are kept, in descending order.
TEST(TopProcesses, KeepsTheEightBusiest) {
  std::vector<ProcessInfo> procs;
  for (int i = 0; i < 12; ++i) procs.push_back({i + 1, "p" + std::to_string(i), static_cast<float>(i), 0});
  auto top = top_processes(procs, 1);
  ASSERT_EQ(top.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(top[i].name, "p" + std::to_string(11 - i));
}

TEST(SortTopProcesses, DescendingAndStableOnTies) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // a and c are both +0 and keep their input order even though c uses far more memory. The -0 row
  // d sorts after them, and the NaN row e sorts before b at 5.
  std::vector<TopProcess> rows = {{"a", 0.0f, 1}, {"b", 5.0f, 0}, {"c", 0.0f, 99}, {"d", -0.0f, 0}, {"e", nan, 0}};
  sort_top_processes(rows);
  std::string order;
  for (const auto& r : rows) order += r.name;
  // Total order: NaN above every number, +0 above -0; memory breaks no tie.
  EXPECT_EQ(order, "ebacd");
}

// Fills only the interface list and the interval; every other LiveInput field keeps its default.
LiveInput input_with_net(std::vector<NetInterface> interfaces, double elapsed) {
  LiveInput in;
  in.interfaces = std::move(interfaces);
  in.elapsed_secs = elapsed;
  return in;
}

// Takes the before counters first but stores them last: the brace order here is name, current
// counters, earlier counters.
NetInterface iface(const char* name, std::uint64_t rx_before, std::uint64_t rx_now, std::uint64_t tx_before = 0,
                   std::uint64_t tx_now = 0) {
  return {name, {name, rx_now, tx_now}, {name, rx_before, tx_before}};
}

// Rates are byte deltas times 8 over the interval, in megabits per second: 1,000,000 bytes * 8 / 2
// s = 4 Mbps. A 50 ms interval is raised to 0.2 s, so 25,000 * 8 / 0.2 = 1 Mbps rather than 4.
// Only the exact names "lo" and "lo0" are skipped. A counter that fell, such as eth0 receive or
// wlan0 send 9 to 3, adds nothing.
TEST(ComputeLiveStats, NetworkRates) {
  struct Case {
    const char* name;
    std::vector<NetInterface> interfaces;
    double elapsed;
    double down;
    double up;
  };
  const Case cases[] = {
      {"1,000,000 bytes over 2 s", {iface("eth0", 0, 1'000'000, 0, 250'000)}, 2.0, 4.0, 1.0},
      {"50 ms apart counts as 0.2 s", {iface("eth0", 0, 25'000)}, 0.05, 1.0, 0.0},
      {"loopback left out", {iface("lo", 0, 1'000'000), iface("lo0", 0, 1'000'000)}, 1.0, 0.0, 0.0},
      {"capital L is counted", {iface("Loopback Pseudo-Interface 1", 0, 125'000)}, 1.0, 1.0, 0.0},
      {"one-letter name is counted", {iface("l", 0, 125'000)}, 1.0, 1.0, 0.0},
      {"a fallen counter adds 0", {iface("eth0", 5'000'000, 10), iface("wlan0", 0, 125'000, 9, 3)}, 1.0, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = compute_live_stats(input_with_net(c.interfaces, c.elapsed));
    EXPECT_DOUBLE_EQ(s.net_down_mbps, c.down);
    EXPECT_DOUBLE_EQ(s.net_up_mbps, c.up);
  }
}

// CPU keeps one decimal (12.34 gives 12.3), and cores are rounded to whole numbers with halves
// going up (12.5 gives 13, 99.5 gives 100). 17,179,869,184 bytes is 16 GiB. The second memory
// figure, 4.1 GiB, is taken from the total, which gives 11.9 GiB used. Three processes form two
// groups, "a" and "b".
TEST(ComputeLiveStats, MemoryAndProcessorFigures) {
  LiveInput in;
  in.overall_pct = 12.34f;
  in.per_core_pct = {12.5f, 0.4f, 99.5f};
  in.memory = {17'179'869'184, 4'402'341'478, 0, 1'073'741'824 / 2};
  in.processes = {{1, "a", 0, 0}, {2, "a", 0, 0}, {3, "b", 0, 0}};
  auto s = compute_live_stats(in);
  EXPECT_FLOAT_EQ(s.cpu_pct, 12.3f);
  EXPECT_EQ(s.per_core, (std::vector<float>{13.0f, 0.0f, 100.0f}));
  EXPECT_DOUBLE_EQ(s.mem_total_gb, 16.0);
  EXPECT_DOUBLE_EQ(s.mem_used_gb, 11.9);  // 11.9 GiB in use
  EXPECT_DOUBLE_EQ(s.swap_used_gb, 0.5);
  EXPECT_EQ(s.processes, 3u);
  EXPECT_EQ(s.top.size(), 2u);
}

// Keys come out in a fixed order and unset fields still appear as 0.0. Floats are written at float
// precision, so 12.3f prints as 12.3. A NaN core is written as null.
TEST(WriteLiveStats, KeyOrderAndThirtyTwoBitNumbers) {
  LiveStats s;
  s.cpu_pct = 12.3f;
  s.per_core = {12.0f, std::numeric_limits<float>::quiet_NaN()};
  s.mem_used_gb = 3.2;
  s.mem_total_gb = 16.0;
  s.net_down_mbps = 4.0;
  s.processes = 7;
  s.top = {{"chrome", 10.1f, 300}};
  EXPECT_EQ(json::reply_text(Json(s)),
            R"({"cpu_pct":12.3,"per_core":[12.0,null],"mem_used_gb":3.2,"mem_total_gb":16.0,)"
            R"("swap_used_gb":0.0,"net_down_mbps":4.0,"net_up_mbps":0.0,"processes":7,)"
            R"("top":[{"name":"chrome","cpu_pct":10.1,"mem_mb":300}]})");
}

// A second time point earlier than the first gives 0 seconds, not a negative interval.
TEST(ElapsedSecs, NeverNegative) {
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_DOUBLE_EQ(elapsed_secs(t0, t0 + std::chrono::milliseconds(1500)), 1.5);
  EXPECT_DOUBLE_EQ(elapsed_secs(t0 + std::chrono::seconds(1), t0), 0.0);
}

// A /proc tree stands in for the system: Linux's own.
#ifndef _WIN32
TEST(LiveStatsCommand, SamplesTheStateAndAnswersZeroWhenPoisoned) {
  // The first /proc snapshot exists before the state is built and the second is written after it,
  // so the sample measures the change between them. CPU goes from idle 100 to user 50, system 50,
  // idle 200: 100 busy out of 200 gives 50 %. 8,388,608 kB total with half of it available gives
  // 4.0 of 8.0 GB used.
  testing::TempTree t;
  t.write("proc/stat", "cpu 0 0 0 100 0 0 0 0\ncpu0 0 0 0 100 0 0 0 0\n");
  t.write("proc/net/dev", "h\nh\n  eth0: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  t.write("proc/meminfo", "MemTotal: 8388608 kB\nMemAvailable: 4194304 kB\n");
  t.write("proc/5/stat", "5 (worker.exe) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 1 1 1 0 0\n");
  // Points every system root into the temp tree; building the state takes the baseline that the
  // first sample is measured against.
  LiveState state(platform::SysRoots{t / "proc", t / "sys", t / "etc", t / "dev"});
  t.write("proc/stat", "cpu 50 0 50 200 0 0 0 0\ncpu0 50 0 50 200 0 0 0 0\n");
  t.write("proc/net/dev", "h\nh\n  eth0: 250000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");

  Json first = live_stats(state);
  EXPECT_FLOAT_EQ(first["cpu_pct"].get<float>(), 50.0f);
  EXPECT_EQ(first["per_core"], Json::array({50.0}));
  EXPECT_EQ(first["mem_used_gb"], 4.0);
  EXPECT_EQ(first["mem_total_gb"], 8.0);
  EXPECT_EQ(first["processes"], 1);
  EXPECT_EQ(first["top"][0]["name"], "worker");
  EXPECT_GT(first["net_down_mbps"].get<double>(), 0.0) << "measured since the state was made";

  // Setting the flag directly is enough to make the command answer with the fallback without
  // reading anything.
  state.poisoned = true;
  EXPECT_EQ(json::reply_text(live_stats(state)), json::reply_text(live_stats_fallback()));
  EXPECT_EQ(json::reply_text(live_stats_fallback()),
            R"({"cpu_pct":0.0,"per_core":[],"mem_used_gb":0.0,"mem_total_gb":0.0,"swap_used_gb":0.0,)"
            R"("net_down_mbps":0.0,"net_up_mbps":0.0,"processes":0,"top":[]})");
}

#endif

// The reader's exception reaches the caller, and the state is left poisoned so later calls give
// the fallback.
TEST(LiveStatsCommand, AReadThatFailsPoisonsTheState) {
  LiveState state;
  // Stands in for the system read; it receives the state and must return a full LiveInput.
  LiveReader failing = [](LiveState&) -> LiveInput { throw std::runtime_error("unreadable /proc"); };
  EXPECT_THROW(live_stats(state, failing), std::runtime_error);
  EXPECT_TRUE(state.poisoned);
  EXPECT_EQ(json::reply_text(live_stats(state)), json::reply_text(live_stats_fallback()));
  // The lock was given back: another sample does not wait for it.
  EXPECT_TRUE(state.mutex.try_lock());
  // Released again so the mutex is not destroyed while held.
  state.mutex.unlock();
}

}  // namespace
}  // namespace tarnel::inspect
