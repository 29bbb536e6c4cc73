/*
 * Tests measure_usb_speed against a fake system tree in which Stick lists one vfat mount of device
 * 8:17 at a real folder, with the free space the test names. Stick::deps hands that tree and a
 * runner to the call: the real speed_test_file by default, or a lambda. Results are compared
 * through their JSON reply text, so null fields and error codes are checked as they are sent.
 * Cases cover refusals that come before any file exists, the test file's name, size and removal, a
 * name already taken, a read-only folder and a second test of the same stick.
 */
#include "usb/speed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <future>
#include <thread>

#include "json/reply_text.h"
#include "platform/process_id.h"
#include "usb/usb_fixture.h"

namespace tarnel::usb {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// A system tree whose one USB stick is mounted at `stick`, a real folder.
struct Stick {
  TempTree sys;
  fs::path stick;
  fixture::Sizes sizes;
  explicit Stick(fs::path at, std::uint64_t free_bytes = 1'000'000'000) : stick(std::move(at)) {
    fixture::write_disks(sys);
    sys.write("proc/self/mountinfo", fixture::mount_line(30, "8:17", "/", stick.string(), "vfat", "/dev/sdb1"));
    sizes.free[stick.string()] = free_bytes;
  }
  // By default the real speed_test_file measures; tests pass a lambda to see or fake what it is
  // asked.
  SpeedDeps deps(decltype(SpeedDeps::run) run = speed_test_file) const {
    return {fixture::source_in(sys, sizes), std::move(run)};
  }
};

std::string as_text(const UsbSpeed& s) { return json::reply_text(s); }

TEST(UsbSpeed, RefusesWhatIsNotATestableStick) {
  TempTree disk;
  const std::string at = (disk / "stick").string();
  fs::create_directory(at);
  // Fails the test if called: every refusal must come before any file is made or timed.
  auto never = [](const fs::path&, std::uint32_t) -> std::optional<FileSpeeds> {
    ADD_FAILURE() << "no test runs";
    return std::nullopt;
  };
  struct Case {
    const char* what;
    std::string mount;
    std::uint64_t free_bytes;
    const char* error;
  } cases[] = {
      {"not listed", (disk / "other").string(), 1'000'000'000, "not_external"},
      {"listed under another letter case", (disk / "STICK").string(), 1'000'000'000, "not_external"},
      {"300 MiB less one byte free", at, 314'572'799, "no_space"},
  };
  // The floor is 300 MiB: 314'572'799 is 300 × 1'048'576 less one and gives no_space, while the
  // next test's 314'572'800 passes. The mount match is case-sensitive, so STICK is not stick.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stick s(at, c.free_bytes);
    EXPECT_EQ(as_text(measure_usb_speed(c.mount, s.deps(never))),
              std::string(R"({"write_mbs":null,"read_mbs":null,"error":")") + c.error + "\"}");
  }
  EXPECT_TRUE(fs::is_empty(at));
}

TEST(UsbSpeed, TestsAFileOfItsOwnAndRemovesIt) {
  TempTree disk;
  Stick s(disk.root(), 314'572'800);
  // The name carries the process id, so runs from other processes pick other names.
  const fs::path expected = disk / ("Tarnel_speed_" + std::to_string(platform::current_process_id()) + ".tmp");
  auto fake = [&](const fs::path& path, std::uint32_t mib) -> std::optional<FileSpeeds> {
    EXPECT_EQ(path, expected);
    EXPECT_EQ(mib, 256u);
    // The file already exists when the runner starts, so measure_usb_speed makes it before any
    // timing.
    EXPECT_TRUE(fs::exists(path));
    return FileSpeeds{12, 34};
  };
  EXPECT_EQ(as_text(measure_usb_speed(disk.root().string(), s.deps(fake))),
            R"({"write_mbs":12.0,"read_mbs":34.0,"error":null})");
  EXPECT_FALSE(fs::exists(expected));

  auto failing = [](const fs::path&, std::uint32_t) -> std::optional<FileSpeeds> { return std::nullopt; };
  EXPECT_EQ(measure_usb_speed(disk.root().string(), s.deps(failing)).error, "io");
  EXPECT_FALSE(fs::exists(expected)) << "removed after a failed test too";

  // NaN and infinite speeds are written as null, yet the run still counts as finished with no
  // error.
  auto instant = [](const fs::path&, std::uint32_t) -> std::optional<FileSpeeds> {
    return FileSpeeds{NAN, INFINITY};
  };
  EXPECT_EQ(as_text(measure_usb_speed(disk.root().string(), s.deps(instant))),
            R"({"write_mbs":null,"read_mbs":null,"error":null})");
}

TEST(UsbSpeed, AFileAlreadyAtTheNameIsLeftAlone) {
  TempTree disk;
  Stick s(disk.root());
  const auto path = speed_test_path(disk.root().string());
  disk.write(path.filename().string(), "someone else's");
  // A file already at the name gives io and keeps its content: it is neither overwritten nor
  // removed.
  EXPECT_EQ(measure_usb_speed(disk.root().string(), s.deps()).error, "io");
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

TEST(UsbSpeed, AReadOnlyStickGivesIoAndLeavesNoFile) {
  TempTree disk;
  // Root writes wherever a mode allows: the process file system takes no new files at all.
  fs::path folder = ::geteuid() == 0 ? fs::path("/proc/self") : disk / "ro";
  if (::geteuid() != 0) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  Stick s(folder);
  EXPECT_EQ(as_text(measure_usb_speed(folder.string(), s.deps())),
            R"({"write_mbs":null,"read_mbs":null,"error":"io"})");
  EXPECT_FALSE(fs::exists(speed_test_path(folder.string())));
}

TEST(UsbSpeed, ASecondTestOfTheSameStickWhileOneRunsGivesIo) {
  TempTree disk;
  Stick s(disk.root());
  std::promise<void> started, release;
  auto gate = release.get_future().share();
  auto slow = [&](const fs::path&, std::uint32_t) -> std::optional<FileSpeeds> {
    started.set_value();
    gate.wait();
    return FileSpeeds{1, 2};
  };
  auto first = std::async(std::launch::async, [&] { return measure_usb_speed(disk.root().string(), s.deps(slow)); });
  // Waiting here puts the first call inside its runner, holding the file, before the second call
  // starts.
  started.get_future().wait();
  EXPECT_EQ(measure_usb_speed(disk.root().string(), s.deps()).error, "io");
  release.set_value();
  auto done = first.get();
  EXPECT_EQ(done.error, std::nullopt);
  EXPECT_EQ(done.write_mbs, 1.0);
  // After the first run ends, its file is gone too.
  EXPECT_TRUE(fs::is_empty(disk.root()));
}

TEST(UsbSpeed, RunsTheRealFileTest) {
  TempTree disk;
  Stick s(disk.root());
  auto speed = measure_usb_speed(disk.root().string(), s.deps());
  EXPECT_EQ(speed.error, std::nullopt);
  ASSERT_TRUE(speed.write_mbs && speed.read_mbs);
  EXPECT_GT(*speed.read_mbs, 0);
  EXPECT_TRUE(fs::is_empty(disk.root()));
}

}  // namespace
}  // namespace tarnel::usb
