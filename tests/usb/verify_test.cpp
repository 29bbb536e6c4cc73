/*
 * Tests verify_worker, which fills a folder on the mount with numbered files of 1 MiB blocks, at
 * most 1 GiB each, reads them back and posts its counters to a VerifyBoard. FaultyFiles injects
 * write, read and space faults and records each file's byte count. Every run is judged by its
 * final status through expect_status and by the folder being removed. verify_target and
 * verify_file_name are checked on their own. Fixture wires a Verifier to one listed volume and a
 * spawn the test controls, so start can run the work inline, hold it, fail or use a real thread;
 * the last test fixes the status JSON.
 */
#include "usb/verify_worker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <vector>

#include "json/reply_text.h"
#include "platform/system_error.h"
#include "support/temp_tree.h"
#include "usb/faulty_files.h"

namespace tarnel::usb {
namespace {

namespace fs = std::filesystem;
using fakes::Faults;
using fakes::FaultyFiles;
using testing::TempTree;

// Blocks are 1 MiB, so the byte offsets below are block numbers times MiB.
constexpr std::uint64_t MiB = std::uint64_t{1} << 20;
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;

// The system's own codes for a refused file and a missing folder.
#ifdef _WIN32
constexpr int kDenied = 5, kNoFolder = 2;
#else
constexpr int kDenied = EACCES, kNoFolder = ENOENT;
#endif

// Names are sorted so comparisons do not depend on directory order.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A run's final counters; first_bad_at and error are empty when nothing was found.
struct Expected {
  const char* phase;
  std::uint64_t written, verified, bad;
  std::optional<std::uint64_t> first_bad_at;
  std::optional<std::string> error;
};

void expect_status(const VerifyStatus& s, const Expected& e) {
  // A finished run must show running false; the first test sets it true before the worker starts,
  // so the worker must clear it.
  EXPECT_FALSE(s.running);
  EXPECT_EQ(s.phase, e.phase);
  EXPECT_EQ(s.written_bytes, e.written);
  EXPECT_EQ(s.verified_bytes, e.verified);
  EXPECT_EQ(s.bad_bytes, e.bad);
  EXPECT_EQ(s.first_bad_at, e.first_bad_at);
  EXPECT_EQ(s.error, e.error);
}

TEST(VerifyWorker, RunsOnARealFolder) {
  struct Case {
    const char* what;
    std::uint64_t target;
    Faults faults;
    bool cancelled;
    Expected expected;
    std::map<std::string, std::uint64_t> files;  // what was written, by name
  };
  // With fail_write_at 2, blocks 0 and 1 are written (2 MiB) and the error names offset 2097152,
  // which is 2 × 1'048'576; the run still ends done after reading them back. With wrap_at 4 of 6
  // blocks, blocks 4 and 5 return earlier blocks, so 4 MiB verify, 2 MiB are bad and the first bad
  // byte is at 4 MiB. Space refused with only 4096 bytes free ends as error no_space, but with 64
  // MiB still free it is a write error.
  const Case cases[] = {
      {"a complete run", 3 * MiB, {}, false, {"done", 3 * MiB, 3 * MiB, 0, {}, {}}, {{"00000.dat", 3 * MiB}}},
      {"cancelled before the first block", 3 * MiB, {}, true, {"cancelled", 0, 0, 0, {}, {}}, {{"00000.dat", 0}}},
      {"a write failing at block 0 leaves nothing to read",
       3 * MiB, {.fail_write_at = 0}, false, {"done", 0, 0, 0, {}, "write_error_at:0"}, {{"00000.dat", 0}}},
      {"a write failing in the middle: what was written is read back",
       5 * MiB, {.fail_write_at = 2}, false, {"done", 2 * MiB, 2 * MiB, 0, {}, "write_error_at:2097152"},
       {{"00000.dat", 2 * MiB}}},
      {"a device that wraps around returns earlier blocks for later ones",
       6 * MiB, {.wrap_at = 4}, false, {"done", 6 * MiB, 4 * MiB, 2 * MiB, 4 * MiB, {}}, {{"00000.dat", 6 * MiB}}},
      {"an unreadable file counts all its blocks bad",
       3 * MiB, {.unreadable_file = 0}, false, {"done", 3 * MiB, 0, 3 * MiB, 0, {}}, {{"00000.dat", 3 * MiB}}},
      {"a file that cannot be made ends the run",
       3 * MiB, {.fail_create = kDenied}, false, {"error", 0, 0, 0, {}, "open:" + platform::system_error_text(kDenied)}, {}},
      {"1 GiB and 1 MiB fill a second file with one block",
       GiB + MiB, {.discard_writes = true}, false, {"done", GiB + MiB, 0, GiB + MiB, 0, {}},
       {{"00000.dat", GiB}, {"00001.dat", MiB}}},
      {"below 1 MiB there is nothing to do", MiB - 1, {}, false, {"error", 0, 0, 0, {}, "no_space"}, {}},
      {"space refused on a volume another writer filled is no fake",
       5 * MiB, {.no_space_at = 2, .free_bytes = 4096}, false, {"error", MiB, 0, 0, {}, "no_space"},
       {{"00000.dat", 2 * MiB}}},
      {"space refused on a volume that still shows room is the device failing",
       5 * MiB, {.no_space_at = 2, .free_bytes = 64 * MiB}, false,
       {"done", 2 * MiB, 2 * MiB, 0, {}, "write_error_at:2097152"}, {{"00000.dat", 2 * MiB}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree mount;
    FaultyFiles files(c.faults);
    std::atomic<bool> cancel{c.cancelled};
    VerifyBoard board;
    board.update([](VerifyStatus& s) { s.running = true; });
    verify_worker(mount / kVerifyFolderName, c.target, files, cancel, board);
    auto s = board.copy();
    expect_status(s, c.expected);
    if (s.phase == "done") {
      // In a finished run each written byte is either verified or bad, and both speeds are
      // reported.
      EXPECT_EQ(s.verified_bytes + s.bad_bytes, s.written_bytes);
      EXPECT_TRUE(s.write_mbs);
      EXPECT_TRUE(s.read_mbs);
    }
    EXPECT_EQ(files.made().bytes_written, c.files);
    // The worker removes its folder whatever the outcome.
    EXPECT_TRUE(entries(mount.root()).empty()) << "the test folder is removed";
  }
}

// The reader runs a block ahead of the check; what it finds must be counted
// as a check in file order would count it.
TEST(VerifyWorker, CountsChangedBlocksAndTheFirstInFileOrder) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> flipped_at;
    std::uint64_t bad;
    std::uint64_t first_bad_at;
  };
  const std::uint64_t last = 6 * MiB - 1;
  // Bytes 3 MiB − 1 and 3 MiB fall in blocks 2 and 3, giving 2 MiB bad with the first at 2 MiB.
  // Flips listed last-first still give the lower block, at 4 MiB, as first.
  const Case cases[] = {
      {"the first byte of the first block", {0}, MiB, 0},
      {"the last byte of the last block", {last}, MiB, 5 * MiB},
      {"either side of a block boundary", {3 * MiB - 1, 3 * MiB}, 2 * MiB, 2 * MiB},
      {"the last block before the first", {last, 4 * MiB + 7}, 2 * MiB, 4 * MiB},
      {"first, middle and last", {0, 3 * MiB + 5, last}, 3 * MiB, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree mount;
    FaultyFiles files({.flipped_at = c.flipped_at});
    std::atomic<bool> cancel{false};
    VerifyBoard board;
    verify_worker(mount / kVerifyFolderName, 6 * MiB, files, cancel, board);
    expect_status(board.copy(), {"done", 6 * MiB, 6 * MiB - c.bad, c.bad, c.first_bad_at, {}});
  }
}

TEST(VerifyWorker, ACancelWhileReadingBackEndsTheRun) {
  TempTree mount;
  std::atomic<bool> cancel{false};
  FaultyFiles files({.on_read = [&](std::uint64_t block) {
    // Cancelling while block 2 is read back must stop the read phase.
    if (block == 2) cancel = true;
  }});
  VerifyBoard board;
  verify_worker(mount / kVerifyFolderName, 8 * MiB, files, cancel, board);
  auto s = board.copy();
  EXPECT_EQ(s.phase, "cancelled");
  EXPECT_LT(s.verified_bytes, 8 * MiB);
  EXPECT_TRUE(entries(mount.root()).empty()) << "the test folder is removed";
}

TEST(VerifyWorker, AFolderThatCannotBeMadeEndsTheRun) {
  TempTree t;
  std::atomic<bool> cancel{false};
  VerifyBoard board;
  // The parent folder gone is never made, so making the folder fails with the missing-folder code.
  verify_worker(t / "gone" / kVerifyFolderName, 3 * MiB, device_files(), cancel, board);
  expect_status(board.copy(), {"error", 0, 0, 0, {}, "mkdir:" + platform::system_error_text(kNoFolder)});
}

TEST(VerifyWorker, NeverTouchesWhatItDidNotMake) {
  struct Case {
    const char* what;
    void (*prepare)(const TempTree&);
    std::vector<std::string> left;
  };
  // The worker must pick a name not already taken and remove only what it made. A folder with
  // files, files at the name and the next name, or a link all survive, and the run still
  // completes.
  const Case cases[] = {
      {"a folder of that name with files in it",
       [](const TempTree& t) { t.write("Tarnel_check/keep.txt", "mine"); }, {"Tarnel_check"}},
      {"a file of that name and of the next",
       [](const TempTree& t) {
         t.write("Tarnel_check", "mine");
         t.write("Tarnel_check_2", "mine too");
       },
       {"Tarnel_check", "Tarnel_check_2"}},
#ifndef _WIN32  // the C++ library makes no links on Windows
      {"a link of that name to a folder elsewhere",
       [](const TempTree& t) {
         fs::create_directory(t / "elsewhere");
         t.link("Tarnel_check", "elsewhere");
       },
       {"Tarnel_check", "elsewhere"}},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree mount;
    c.prepare(mount);
    std::atomic<bool> cancel{false};
    VerifyBoard board;
    verify_worker(mount / kVerifyFolderName, 2 * MiB, device_files(), cancel, board);
    expect_status(board.copy(), {"done", 2 * MiB, 2 * MiB, 0, {}, {}});
    EXPECT_EQ(entries(mount.root()), c.left);
    // An existing real folder keeps its one file.
    if (fs::is_directory(mount / "Tarnel_check") && !fs::is_symlink(mount / "Tarnel_check")) {
      EXPECT_EQ(entries(mount / "Tarnel_check"), std::vector<std::string>{"keep.txt"});
    }
    // The link target stays empty: nothing is written through the link.
    if (fs::exists(mount / "elsewhere")) {
      EXPECT_TRUE(entries(mount / "elsewhere").empty());
    }
  }
}

TEST(VerifyWorker, LeavesAFilePutInPlaceOfOneOfItsOwn) {
  TempTree mount;
  // The fake puts a foreign 00000.dat in place; the worker must not remove it, so its folder stays
  // with that file alone.
  FaultyFiles files({.planted = "00000.dat"});
  std::atomic<bool> cancel{false};
  VerifyBoard board;
  verify_worker(mount / kVerifyFolderName, 2 * MiB, files, cancel, board);
  expect_status(board.copy(), {"done", 2 * MiB, 2 * MiB, 0, {}, {}});
  EXPECT_EQ(entries(mount / kVerifyFolderName), std::vector<std::string>{"00000.dat"});
  std::ifstream in(mount / kVerifyFolderName / "00000.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
}

TEST(VerifyTarget, KeepsSixtyFourMiBFreeInWholeMiB) {
  constexpr auto max = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* what;
    std::uint64_t free_bytes, max_gb, target;
  } cases[] = {
      {"65 MiB less one byte", 65 * MiB - 1, 0, 0},
      {"exactly 65 MiB", 65 * MiB, 0, MiB},
      {"less than 64 MiB", 10, 0, 0},
      {"rounded down to whole MiB", 100 * MiB + 12345, 0, 36 * MiB},
      {"no cap", 10 * GiB, 0, 10 * GiB - 64 * MiB},
      {"a cap of 1 GiB", 10 * GiB, 1, GiB},
      {"a cap above the free space", 10 * GiB, 50, 10 * GiB - 64 * MiB},
      {"a cap whose bytes overflow caps nothing", max, std::uint64_t{1} << 34, max - 64 * MiB - (MiB - 1)},
      {"the largest cap", max, max, max - 64 * MiB - (MiB - 1)},
  };
  // The target is the free space less 64 MiB, rounded down to whole MiB, and capped at max_gb GiB
  // when that is not zero. 100 MiB + 12345 gives 36 MiB, and 65 MiB less one byte leaves under 1
  // MiB, so 0. A cap of 2^34 GiB is 2^64 bytes, which overflows and caps nothing; for the largest
  // free space, rounding down removes MiB − 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(verify_target(c.free_bytes, c.max_gb), c.target);
  }
}

TEST(VerifyFiles, AreNumberedInFiveDigits) {
  // Numbers are padded to five digits; wider ones are written in full.
  EXPECT_EQ(verify_file_name(0), "00000.dat");
  EXPECT_EQ(verify_file_name(1), "00001.dat");
  EXPECT_EQ(verify_file_name(123456), "123456.dat");
}

// A verifier whose volume list holds one volume with the free space given,
// and whose worker runs on the caller's thread.
struct Fixture {
  TempTree mount;
  std::uint64_t free_bytes = 10 * MiB;
  std::atomic<bool> cancel{false};
  FaultyFiles files{{}};
  // By default the work runs inline, so start returns with the run already over.
  Verifier::Spawn spawn = [](std::function<void()> work) { work(); };
  // Only the exact mount string is listed, so a trailing slash finds nothing.
  Verifier verifier{[this](const std::string& m) -> std::optional<UsbVolume> {
                      if (m != mount.root().string()) return std::nullopt;
                      return UsbVolume{m, "S", "vfat", 64 * GiB, free_bytes, true};
                    },
                    files, cancel, [this](std::function<void()> work) { spawn(std::move(work)); }};
  std::string m() const { return mount.root().string(); }
};

TEST(VerifierStart, StartsOnlyForAListedVolume) {
  Fixture f;
  // A refused start leaves the status blank.
  EXPECT_FALSE(f.verifier.start(f.m() + "/", 0));
  auto before = f.verifier.status();
  EXPECT_EQ(before.phase, "");
  EXPECT_EQ(before.mount, "");

  // 66 MiB free gives a 2 MiB target.
  f.free_bytes = 66 * MiB;
  f.cancel = true;  // a cancel left from before is cleared by the start
  EXPECT_TRUE(f.verifier.start(f.m(), 0));
  auto s = f.verifier.status();
  EXPECT_EQ(s.mount, f.m());
  expect_status(s, {"done", 2 * MiB, 2 * MiB, 0, {}, {}});
}

TEST(VerifierStart, TheFreeSpaceSetsTheTarget) {
  struct Case {
    const char* what;
    std::uint64_t free_bytes;
    Expected expected;
    std::map<std::string, std::uint64_t> files;
  } cases[] = {
      {"65 MiB less one byte: nothing to write", 65 * MiB - 1, {"error", 0, 0, 0, {}, "no_space"}, {}},
      {"exactly 65 MiB: one file of one block", 65 * MiB, {"done", MiB, MiB, 0, {}, {}}, {{"00000.dat", MiB}}},
  };
  // The verify_target bounds seen through start: 65 MiB less one byte gives no_space, and exactly
  // 65 MiB gives one block.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.free_bytes = c.free_bytes;
    EXPECT_TRUE(f.verifier.start(f.m(), 0));
    auto s = f.verifier.status();
    EXPECT_EQ(s.target_bytes, c.expected.written);
    expect_status(s, c.expected);
    EXPECT_EQ(f.files.made().bytes_written, c.files);
    EXPECT_TRUE(entries(f.mount.root()).empty());
  }
}

TEST(VerifierStart, ASecondStartWhileRunningChangesNothing) {
  Fixture f;
  f.free_bytes = 66 * MiB;
  std::function<void()> held;
  // Holding the work keeps the run in its write phase until held() is called.
  f.spawn = [&](std::function<void()> work) { held = std::move(work); };
  ASSERT_TRUE(f.verifier.start(f.m(), 0));
  auto running = f.verifier.status();
  EXPECT_TRUE(running.running);
  EXPECT_EQ(running.phase, "write");
  EXPECT_EQ(running.target_bytes, 2 * MiB);

  f.free_bytes = 99 * MiB;
  // While a run is going, a second start is refused and the status stays byte for byte the same,
  // even with more free space.
  EXPECT_FALSE(f.verifier.start(f.m(), 0));
  EXPECT_EQ(json::reply_text(f.verifier.status()), json::reply_text(running));

  held();
  expect_status(f.verifier.status(), {"done", 2 * MiB, 2 * MiB, 0, {}, {}});
}

TEST(VerifierStart, AWorkerThreadThatCannotBeMadeEndsTheRunAndAllowsTheNext) {
  Fixture f;
  f.free_bytes = 65 * MiB;
  // A spawn that throws as thread creation can must end the run as error, with the message after
  // thread:, and leave the Verifier free for the next start.
  f.spawn = [](std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  EXPECT_FALSE(f.verifier.start(f.m(), 0));
  auto s = f.verifier.status();
  EXPECT_FALSE(s.running);
  EXPECT_EQ(s.phase, "error");
  EXPECT_EQ(s.error, "thread:Resource temporarily unavailable (os error 11)");

  f.spawn = [](std::function<void()> work) { work(); };
  EXPECT_TRUE(f.verifier.start(f.m(), 0));
  expect_status(f.verifier.status(), {"done", MiB, MiB, 0, {}, {}});
}

TEST(VerifierStart, RunsOnARealThread) {
  Fixture f;
  f.free_bytes = 66 * MiB;
  std::thread worker;
  f.spawn = [&](std::function<void()> work) { worker = std::thread(std::move(work)); };
  ASSERT_TRUE(f.verifier.start(f.m(), 0));
  // Join before reading, so the status holds the finished run.
  worker.join();
  expect_status(f.verifier.status(), {"done", 2 * MiB, 2 * MiB, 0, {}, {}});
}

TEST(VerifyStatus, IsWrittenInItsOrder) {
  VerifyStatus s;
  s.running = true;
  s.mount = "/media/u/S";
  s.phase = "read";
  s.target_bytes = 3 * MiB;
  s.written_bytes = 3 * MiB;
  s.verified_bytes = MiB;
  s.bad_bytes = MiB;
  s.first_bad_at = 0;
  s.write_mbs = 21.0;
  s.read_mbs = std::numeric_limits<double>::infinity();
  s.error = "write_error_at:3145728";
  // Fields come out in a fixed order; the infinite read speed is written as null.
  EXPECT_EQ(json::reply_text(s),
            R"({"running":true,"mount":"/media/u/S","phase":"read","target_bytes":3145728,)"
            R"("written_bytes":3145728,"verified_bytes":1048576,"bad_bytes":1048576,"first_bad_at":0,)"
            R"("write_mbs":21.0,"read_mbs":null,"error":"write_error_at:3145728"})");
}

}  // namespace
}  // namespace tarnel::usb
