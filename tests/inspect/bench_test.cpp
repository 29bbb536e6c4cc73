#include "inspect/bench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "json/reply_text.h"
#include "support/temp_tree.h"

namespace tarnel::inspect {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempTree;

BenchmarkOptions quick(const fs::path& folder, unsigned processors) {
  BenchmarkOptions o;
  o.temp_folder = folder;
  o.processors = processors;
  o.disk_mib = 8;
  o.tick = 20ms;
  return o;
}

TEST(RunBenchmarkSuite, DiskFiguresDependOnTheFolderProcessorScoresNever) {
  TempTree temp;
  struct Case {
    const char* what;
    fs::path folder;
    unsigned processors;
    bool disk;
    std::uint64_t threads;
  };
  const Case cases[] = {
      {"writable folder", temp.root(), 2, true, 2},
      {"folder that cannot be written", temp.root() / "missing", 2, false, 2},
      {"no processors reported", temp.root(), 0, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = run_benchmark_suite(quick(c.folder, c.processors));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->disk_write_mbs.has_value(), c.disk);
    EXPECT_EQ(r->disk_read_mbs.has_value(), c.disk);
    EXPECT_TRUE(r->cpu_single && r->cpu_multi && r->cpu_sustain_pct);
    EXPECT_LE(*r->cpu_sustain_pct, 100u);
    EXPECT_EQ(r->threads, c.threads);
    EXPECT_TRUE(fs::is_empty(temp.root())) << "the test file is removed";
  }
}

TEST(RunBenchmarkSuite, ProcessorScoresCountTheWorkDone) {
  // A score is thousands of calls per counted second: a 20 ms tick holds
  // so few that a busy machine rounds it to 0, a 200 ms one holds plenty.
  TempTree temp;
  auto o = quick(temp.root() / "missing", 2);
  o.tick = 200ms;
  auto r = run_benchmark_suite(o);
  ASSERT_TRUE(r);
  EXPECT_GT(*r->cpu_single, 0u);
  EXPECT_GT(*r->cpu_multi, 0u);
  EXPECT_GT(*r->cpu_sustain_pct, 0u);
}

TEST(RunBenchmarkSuite, ALoadThreadThatCannotStartGivesTheFailureRecord) {
  TempTree temp;
  auto o = quick(temp.root(), 4);
  o.starter = [](std::function<void()>) -> std::thread { throw std::runtime_error("no thread"); };
  EXPECT_FALSE(run_benchmark_suite(o));
  EXPECT_EQ(json::reply_text(run_benchmarks_fallback()),
            R"({"disk_write_mbs":null,"disk_read_mbs":null,"cpu_single":null,"cpu_multi":null,)"
            R"("threads":0,"cpu_sustain_pct":null})");
}

TEST(RunBenchmarkSuite, EachRunHasItsOwnFileName) {
  EXPECT_NE(speed_file_name(), speed_file_name());
  EXPECT_TRUE(speed_file_name().starts_with("tarnel-speed-"));
}

}  // namespace
}  // namespace tarnel::inspect
