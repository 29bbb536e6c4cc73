/*
 * Tests speed_test_file, which writes a file of whole 8 MiB chunks of the block pattern, reads it
 * back and returns its speeds with a whole-number write speed. It also tests speed_test_bytes, the
 * size a MiB count is rounded to. Targets that cannot be written give no result and leave nothing
 * behind.
 */
#include "usb/speed_test_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/temp_tree.h"

namespace tarnel::usb {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

// A short or missing file leaves zeros in the places it could not fill.
std::vector<unsigned char> head(const fs::path& p, std::size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::vector<unsigned char> out(n);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
  return out;
}

TEST(SpeedTestFile, WritesWholeChunksAndReadsThemBack) {
  TempTree disk;
  // /dev/shm is memory-backed on Linux, so this case times a very fast target.
  TempTree memory("/dev/shm");
  struct Case {
    const char* what;
    fs::path folder;
    std::uint32_t mib;
    std::uintmax_t bytes;
  };
  const Case cases[] = {
      {"one MiB is one chunk", disk.root(), 1, 8u << 20},
      {"eight MiB is one chunk", disk.root(), 8, 8u << 20},
      {"nine MiB rounds up to two chunks", disk.root(), 9, 16u << 20},
      {"in memory", memory.root(), 16, 16u << 20},
  };
  // The first bytes of the pattern, worked out by hand from the xorshift steps.
  const std::vector<unsigned char> pattern = {212, 149, 116, 148, 133, 54, 50, 24};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto path = c.folder / "speed.tmp";
    auto speeds = speed_test_file(path, c.mib);
    ASSERT_TRUE(speeds);
    EXPECT_GT(speeds->write_mbs, 0);
    EXPECT_GT(speeds->read_mbs, 0);
    EXPECT_EQ(speeds->write_mbs, std::round(speeds->write_mbs));
    EXPECT_EQ(fs::file_size(path), c.bytes);
    EXPECT_EQ(head(path, pattern.size()), pattern);
  }
}

TEST(SpeedTestFile, RoundsTheSizeUpToWholeChunks) {
  struct Case {
    std::uint32_t mib;
    std::uint32_t bytes;
  };
  // Sizes round up to the next 8 MiB: 513 MiB needs 65 chunks, which is 520 MiB, while 256 and 512
  // are already whole chunks.
  const Case cases[] = {{1, 8u << 20}, {256, 268'435'456}, {512, 536'870'912}, {513, 520u << 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mib);
    EXPECT_EQ(speed_test_bytes(c.mib), c.bytes);
  }
}

// A read-only folder attribute does not stop new files on Windows.
#ifndef _WIN32
TEST(SpeedTestFile, ATargetThatCannotBeWrittenGivesNothingAndLeavesNoFile) {
  TempTree disk;
  // The link points at a name that does not exist, so writing through it would create elsewhere.
  fs::create_symlink(disk.root() / "elsewhere", disk.root() / "link.tmp");
  // Root writes anywhere a mode allows: the process file system takes no new files at all.
  fs::path read_only = ::geteuid() == 0 ? fs::path("/proc/self/speed.tmp") : disk.root() / "ro" / "speed.tmp";
  if (::geteuid() != 0) {
    fs::create_directory(disk.root() / "ro");
    fs::permissions(disk.root() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  }
  struct Case {
    const char* what;
    fs::path path;
  };
  const Case cases[] = {
      {"read-only folder", read_only},
      {"missing folder", disk.root() / "missing" / "speed.tmp"},
      {"a link at the name", disk.root() / "link.tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(speed_test_file(c.path, 8));
    // fs::exists follows links, so for the link case it is the check after the loop that shows
    // nothing was written through it.
    EXPECT_FALSE(fs::exists(c.path));
  }
  EXPECT_FALSE(fs::exists(disk.root() / "elsewhere")) << "nothing is written through the link";
}
#endif

}  // namespace
}  // namespace tarnel::usb
