/*
 * Checks DirectFile::write_all against scripted failures of the write call, and checks that
 * direct_buffer offers huge pages only to large buffers. WriteScript replaces the write entry of
 * the shared io_calls table while a ScriptedWrites object lives; its destructor restores the saved
 * table.
 */
#include "platform/direct_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/linux/io_calls.h"
#include "support/fake_programs.h"
#include "support/temp_tree.h"

namespace tarnel::platform {
namespace {

using linux_io::io_calls;
using linux_io::IoCalls;

// What the next write calls do, in turn; the real write once the script ends.
struct WriteScript {
  enum Step { short_by_half, interrupted, no_progress, fail };
  static inline std::vector<Step> steps;
  static inline std::size_t calls = 0;
  // Each call uses up one step. Once the script runs out, calls go to the real write, so the rest
  // of the data lands in the file.
  static ssize_t write(int fd, const void* data, std::size_t size) {
    if (calls >= steps.size()) return ::write(fd, data, size);
    switch (steps[calls++]) {
      case short_by_half: return ::write(fd, data, size / 2);
      case interrupted: errno = EINTR; return -1;
      // Zero bytes with no error; the test expects write_all to give up on this.
      case no_progress: return 0;
      case fail: errno = EIO; return -1;
    }
    return -1;
  }
};

class ScriptedWrites {
 public:
  explicit ScriptedWrites(std::vector<WriteScript::Step> steps) : saved_(io_calls()) {
    WriteScript::steps = std::move(steps);
    WriteScript::calls = 0;
    io_calls().write = WriteScript::write;
  }
  ~ScriptedWrites() { io_calls() = saved_; }

 private:
  IoCalls saved_;
};

TEST(DirectFile, AShortOrInterruptedWriteResumesAndAStuckOneFails) {
  using S = WriteScript;
  struct Case {
    const char* what;
    std::vector<S::Step> steps;
    bool written;
  } cases[] = {
      {"interrupted, then whole", {S::interrupted}, true},
      {"short twice, then the rest", {S::short_by_half, S::short_by_half}, true},
      {"no progress", {S::no_progress}, false},
      {"an error after a short write", {S::short_by_half, S::fail}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempTree dir;
    auto path = dir.root() / "f.bin";
    std::vector<unsigned char> data(8 * kDirectAlignment);
    // The byte pattern varies with position (i times 7, wrapped to a byte), so a write resumed at
    // the wrong offset would change the file.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    auto file = DirectFile::create(path, CreateMode::exclusive);
    ASSERT_TRUE(file);
    {
      ScriptedWrites script(c.steps);
      EXPECT_EQ(file->write_all(data.data(), data.size()), c.written);
    }
    ASSERT_TRUE(file->close());
    // Only a successful write has its content compared byte for byte.
    if (!c.written) continue;
    EXPECT_EQ(testing::read_file(path), std::string(data.begin(), data.end()));
  }
}

// The system's huge-page mode: "always", "madvise" or "never"; empty without them.
std::string huge_page_mode() {
  std::string text = testing::read_file("/sys/kernel/mm/transparent_hugepage/enabled");
  auto open = text.find('['), close = text.find(']');
  // For example, "always [madvise] never" gives "madvise"; text without brackets gives an empty
  // string.
  return open == std::string::npos || close < open ? "" : text.substr(open + 1, close - open - 1);
}

// Whether the mapping holding `at` may be backed by huge pages (its THPeligible line).
std::optional<bool> huge_page_eligible(const void* at) {
  const auto where = reinterpret_cast<std::uintptr_t>(at);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    // A mapping header starts with a hex range "from-to". It decides whether the attribute lines
    // that follow belong to the mapping holding the address.
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= where && where < to;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      // The first THPeligible line inside that mapping decides: any '1' on it means eligible.
      return line.find('1') != std::string::npos;
    }
  }
  // Either no mapping holds the address, or that mapping had no THPeligible line.
  return std::nullopt;
}

TEST(DirectBuffer, ALargeBufferIsOfferedHugePagesAndASmallOneIsNot) {
  if (huge_page_mode() != "madvise") GTEST_SKIP() << "only the madvise mode of huge pages tells an offer apart";
  DirectBuffer large = direct_buffer(2 * kContiguousBytes);
  DirectBuffer small = direct_buffer(kDirectAlignment);
  EXPECT_EQ(huge_page_eligible(large.get()), true);
  EXPECT_EQ(huge_page_eligible(small.get()), false);
}

}  // namespace
}  // namespace tarnel::platform
