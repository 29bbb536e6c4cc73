// What a hostile daemon or phone can do to the program now that phones are
// read in reader processes: flood one, hang one, or have the program killed
// under it.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>

#include "phones/android.h"
#include "phones/apple_list.h"
#include "phones/cable.h"
#include "phones/fake_usbmuxd.h"
#include "phones/ios.h"
#include "phones/listing_time.h"
#include "phones/reader_process.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "support/until.h"

namespace tarnel::phones {
namespace {

using Config = nlohmann::json;
using testing::FakeUsbmuxd;
using std::chrono::milliseconds;

std::size_t peak_rss_bytes(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// The processor time of the ended children, which grows with every reader started.
long long children_microseconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  auto us = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
  return us(usage.ru_utime) + us(usage.ru_stime);
}

TEST(PhoneReaders, NoAppleDaemonStartsNoReader) {
  testing::TempTree tree;
  testing::ScopedEnv address("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + (tree / "none").string()).c_str());
  auto before = children_microseconds();
  auto list = read_apple_list(milliseconds(5000));
  EXPECT_EQ(children_microseconds(), before);
  EXPECT_FALSE(list.reachable);
  EXPECT_FALSE(list.listed);
  EXPECT_TRUE(list.usb.empty());
}

TEST(PhoneReaders, FloodedDeviceListCostsTheReaderNotTheProgram) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [{"udid": "A", "id": 1}], "flood": ["ListDevices", "Listen"]})"));
  ASSERT_TRUE(fake.started());
  const IosLimits limits{milliseconds(5000)};
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(read_ios_devices(limits).empty()) << "the daemon is there, its list cannot be had";
  EXPECT_TRUE(usb_udids(limits.daemon).empty());
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(peak_rss_bytes(RUSAGE_SELF), std::size_t{200} << 20);
  EXPECT_LT(peak_rss_bytes(RUSAGE_CHILDREN), kReaderMemory) << "the reader was held to its limit";
  EXPECT_LE(took, 2 * (2 * limits.daemon + kReaderGrace)) << "each reading answers within its limit";
}

TEST(PhoneReaders, IphonesNotReadWithinTheListingsTimeAreErrors) {
  FakeUsbmuxd fake(Config::parse(R"({"devices": [
      {"udid": "FIRST", "id": 1, "values": {"DeviceName": "First"}},
      {"udid": "STUCK", "id": 2, "hang": ["GetValue"]},
      {"udid": "LAST", "id": 3, "values": {"DeviceName": "Last"}}]})"));
  ASSERT_TRUE(fake.started());
  // The stuck phone's own limits lie far beyond the listing's.
  auto list = read_ios_devices({milliseconds(5000), milliseconds(600000), milliseconds(600000), milliseconds(15000)});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].status, "ok");
  EXPECT_EQ(list[0].name, "First");
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(list[i].udid);
    EXPECT_EQ(list[i].status, "error");
    EXPECT_EQ(list[i].detail, kReadingTimedOut);
  }
  EXPECT_EQ(list[2].udid, "LAST");
}

bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

std::vector<pid_t> pids_in(const std::filesystem::path& file) {
  std::vector<pid_t> out;
  std::ifstream in(file);
  for (pid_t pid; in >> pid;) out.push_back(pid);
  return out;
}

// Run by the test below in a process of its own, which it then kills. The
// limits lie far beyond that test's wait: only the kill can end the query.
TEST(PhoneReaders, DISABLED_ReadsAndroidUntilKilled) {
  read_android_devices({}, {.list_secs = 30, .shell_secs = 600, .device_secs = 600, .listing_secs = 600});
}

TEST(PhoneReaders, KilledProgramLeavesNoAdbShellBehind) {
  testing::TempTree tree;
  auto pids = tree / "pids";
  // A shell query starts a child that starts a grandchild; each writes its
  // process id, adb its parent's (the reader) too.
  tree.write("sdk/platform-tools/adb",
             "#!/bin/sh\n"
             "case \"$1\" in devices) printf 'List of devices attached\\nHELD\\tdevice\\n'; exit 0;; esac\n"
             "/bin/sh -c '/bin/sleep 600 & echo $! >> \"$0\"; echo $$ >> \"$0\"; wait' '" + pids.string() + "' &\n"
             "echo $$ $PPID >> '" + pids.string() + "'\n"
             "wait\n");
  std::filesystem::permissions(tree / "sdk/platform-tools/adb", std::filesystem::perms::owner_all);
  testing::ScopedEnv home("ANDROID_HOME", tree / "sdk");

  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                   "--gtest_filter=PhoneReaders.DISABLED_ReadsAndroidUntilKilled"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t program = -1;
  ASSERT_EQ(::posix_spawn(&program, self.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  bool started = testing::until([&] { return pids_in(pids).size() == 4; }, std::chrono::seconds(60));
  ::kill(program, SIGKILL);
  ::waitpid(program, nullptr, 0);
  ASSERT_TRUE(started) << "adb, its reader, its child and its grandchild";

  auto first = pids_in(pids);
  first.resize(4);
  for (pid_t pid : first) {
    SCOPED_TRACE(pid);
    EXPECT_TRUE(testing::until([&] { return !alive(pid); }, std::chrono::seconds(20)));
  }
}

}  // namespace
}  // namespace tarnel::phones
