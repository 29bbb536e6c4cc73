// A real fake-capacity stick: a file system of 256 MiB on a loop device
// whose backing file lives on a tmpfs of 48 MiB, so that writes past about
// 40 MiB fail on the device while the file system still shows free space.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "json/reply_text.h"
#include "platform/process.h"
#include "platform/sysinfo.h"
#include "support/temp_tree.h"
#include "usb/verify_worker.h"

namespace tarnel::usb {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> run(const std::string& program, const std::vector<std::string>& args) {
  auto out = platform::run_child(program, args, {.deadline = std::chrono::minutes(2)});
  if (!out || out->exit_code != 0) return std::nullopt;
  return out->out;
}

// Unmounts and detaches whatever it made, in reverse order, whatever happens.
class FakeStick {
 public:
  FakeStick() {
    fs::create_directory(base_ / "backing");
    fs::create_directory(base_ / "stick");
  }
  ~FakeStick() {
    if (stick_mounted_) run("umount", {stick().string()});
    if (!loop_.empty()) run("losetup", {"-d", loop_});
    if (backing_mounted_) run("umount", {(base_ / "backing").string()});
  }
  FakeStick(const FakeStick&) = delete;
  FakeStick& operator=(const FakeStick&) = delete;

  // An empty text when every step worked, else the step that failed.
  std::string make() {
    const auto backing = base_ / "backing";
    if (!run("mount", {"-t", "tmpfs", "-o", "size=48m", "tarnel-fake", backing.string()})) return "mount tmpfs";
    backing_mounted_ = true;
    const auto image = backing / "image";
    { std::ofstream(image, std::ios::binary).put('\0'); }
    fs::resize_file(image, 256u << 20);
    auto loop = run("losetup", {"--find", "--show", image.string()});
    if (!loop) return "losetup";
    loop_ = loop->substr(0, loop->find('\n'));
    if (!run("mkfs.ext4", {"-q", "-F", "-E", "nodiscard", loop_})) return "mkfs.ext4";
    if (!run("mount", {loop_, stick().string()})) return "mount " + loop_;
    stick_mounted_ = true;
    return {};
  }
  fs::path stick() const { return base_ / "stick"; }

 private:
  testing::TempTree base_;
  bool backing_mounted_ = false;
  bool stick_mounted_ = false;
  std::string loop_;
};

TEST(FakeCapacityStick, IsFoundOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a tmpfs and attach a loop device (CI runs as root)";
  for (const char* tool : {"mount", "umount", "losetup", "mkfs.ext4"})
    if (!platform::find_program(tool)) GTEST_SKIP() << tool << " is not installed (util-linux, mount, e2fsprogs)";

  FakeStick fake;
  if (auto failed = fake.make(); !failed.empty())
    GTEST_SKIP() << "could not make the fake stick (" << failed << "): no loop devices or mounts here";

  auto size = platform::volume_size(fake.stick().string());
  ASSERT_TRUE(size);
  const std::uint64_t target = verify_target(size->available_bytes, 0);
  ASSERT_GT(target, std::uint64_t{100} << 20) << "the file system claims far more than the device holds";

  std::atomic<bool> cancel{false};
  VerifyBoard board;
  verify_worker(fake.stick() / kVerifyFolderName, target, device_files(), cancel, board);
  auto s = board.copy();
  RecordProperty("verify_status", json::reply_text(s));
  EXPECT_EQ(s.phase, "done");
  ASSERT_TRUE(s.error);
  EXPECT_EQ(s.error->rfind("write_error_at:", 0), 0u) << *s.error;
  EXPECT_TRUE(s.bad_bytes > 0 || s.written_bytes < target) << "bad or missing bytes are reported";
  EXPECT_LT(s.written_bytes, std::uint64_t{48} << 20);
  EXPECT_FALSE(fs::exists(fake.stick() / kVerifyFolderName));
}

}  // namespace
}  // namespace tarnel::usb
