/*
 * Runs a real drive letter made by RemovableDrive through the platform's volume listing, USB
 * listing, unbuffered file access, speed test, verifier and stock file. Each test uses one or two
 * such drives. RemovableDrive takes a drive type and, optionally, the folder it should cover.
 * ready() must hold before anything else is used; mount() gives the letter's root and folder() the
 * folder behind it. FakePrograms stands in for PowerShell where the USB listing asks which letters
 * sit on USB disks, and several tests end by checking that folder() is empty, so whatever the code
 * under test writes must be gone afterwards.
 */
#include "removable_drive.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/direct_io.h"
#include "platform/path_text.h"
#include "platform/volumes.h"
#include "platform/windows/registry.h"
#include "support/fake_programs.h"
#include "usb/speed.h"
#include "usb/stock.h"
#include "usb/verify_worker.h"
#include "usb/volumes.h"

namespace tarnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::FakePrograms;
using testing::RemovableDrive;

// Finds a mount in the USB listing by exact string comparison, so a different spelling of the same
// root does not match.
std::optional<usb::UsbVolume> listed(const std::string& mount) {
  for (auto& v : usb::list_usb_volumes())
    if (v.mount == mount) return v;
  return std::nullopt;
}

// True when iterating the folder yields no entry at all, hidden files included.
bool empty_folder(const fs::path& p) { return fs::directory_iterator(p) == fs::directory_iterator(); }

// Wine keeps the type in its drive settings by these names.
TEST(Win32RemovableDrive, WinesDriveSettingsGiveTheDriveType) {
  // Each drive type, the word Wine stores for it, and whether the volume listing must flag it
  // removable.
  struct Case {
    UINT type;
    const char* setting;
    bool removable;
  };
  const Case cases[] = {
      {DRIVE_REMOVABLE, "floppy", true},
      {DRIVE_FIXED, "hd", false},
      {DRIVE_CDROM, "cdrom", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    RemovableDrive drive(c.type);
    ASSERT_TRUE(drive.ready());
    // The registry value is named by the lower-case letter and a colon: drive E gives "e:".
    std::string name(1, static_cast<char>(drive.letter() - 'A' + 'a'));
    EXPECT_EQ(windows::registry_text(HKEY_LOCAL_MACHINE, "Software\\Wine\\Drives", name + ":"), c.setting);
    EXPECT_EQ(::GetDriveTypeA(drive.mount().c_str()), c.type);
    bool found = false;
    // The drive must appear in the listing, and each entry with its mount must carry the expected
    // removable flag.
    for (const auto& v : mounted_volumes()) {
      if (v.mount != drive.mount()) continue;
      found = true;
      EXPECT_EQ(v.removable, c.removable);
    }
    EXPECT_TRUE(found);
  }
}

TEST(Win32RemovableDrive, ListedAsAUsbVolumeWhenRemovableOrInTheUsbLetters) {
  FakePrograms fakes;
  RemovableDrive stick(DRIVE_REMOVABLE);
  RemovableDrive external(DRIVE_FIXED);
  ASSERT_TRUE(stick.ready() && external.ready());
  // No PowerShell answer: only the removable drive.
  auto v = listed(stick.mount());
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->removable);
  EXPECT_GT(v->total_bytes, 0u);
  EXPECT_FALSE(listed(external.mount()));
  EXPECT_FALSE(listed("C:\\"));
  // The USB disk query names the fixed one, in its own spelling.
  fakes.respond("powershell", "BusType", "\r\n " + std::string(1, static_cast<char>(external.letter() + 32)) + ":\r\n");
  auto ext = listed(external.mount());
  ASSERT_TRUE(ext);
  EXPECT_FALSE(ext->removable);
  // The removable stick stays listed alongside the fixed drive.
  EXPECT_TRUE(listed(stick.mount()));
  EXPECT_FALSE(usb::find_usb_volume(std::string(1, static_cast<char>(stick.letter() + 32)) + ":\\"));
}

TEST(Win32RemovableDrive, CarriesTheSpeedTestUnbufferedAndLeavesNothing) {
  FakePrograms fakes;
  RemovableDrive stick;
  ASSERT_TRUE(stick.ready());
  auto free = volume_size(stick.mount());
  ASSERT_TRUE(free);
  // Skipped rather than failed, since the speed test needs that much free room on the drive.
  if (free->available_bytes < usb::kSpeedMinFreeBytes) GTEST_SKIP() << "too little free space for the speed test";
  usb::SpeedDeps deps;
  std::optional<fs::path> tested;
  // Records where the speed test puts its file and runs the real file test, so the path check
  // below sees the actual location.
  deps.run = [&](const fs::path& path, std::uint32_t) {
    tested = path;
    return usb::speed_test_file(path, 16);
  };
  auto speed = usb::measure_usb_speed(stick.mount(), deps);
  EXPECT_EQ(speed.error, std::nullopt);
  EXPECT_TRUE(speed.write_mbs);
  EXPECT_TRUE(speed.read_mbs);
  ASSERT_TRUE(tested);
  // The test file must sit directly in the drive's root, not in a subfolder.
  EXPECT_EQ(tested->parent_path(), fs::path(stick.mount()));
  EXPECT_TRUE(empty_folder(stick.folder()));
}

TEST(Win32RemovableDrive, UnbufferedTransfersMustBeAligned) {
  RemovableDrive stick;
  ASSERT_TRUE(stick.ready());
  auto path = fs::path(stick.mount()) / "aligned.bin";
  auto file = DirectFile::create(path, CreateMode::exclusive);
  ASSERT_TRUE(file);
  // Twice the alignment, so that starting one byte in still leaves a full aligned length inside
  // the buffer.
  auto buffer = direct_buffer(2 * kDirectAlignment);
  EXPECT_TRUE(file->write_all(buffer.get(), kDirectAlignment));
  EXPECT_FALSE(file->write_all(buffer.get() + 1, kDirectAlignment)) << "an unaligned start is refused";
  EXPECT_FALSE(file->write_all(buffer.get(), 100)) << "an unaligned size is refused";
  EXPECT_TRUE(file->flush());
  EXPECT_TRUE(file->close());
  EXPECT_FALSE(DirectFile::create(path, CreateMode::exclusive)) << "exclusive creation refuses the name";
  // Only the first write went through, so the file holds exactly one alignment unit.
  EXPECT_EQ(fs::file_size(path), kDirectAlignment);
}

TEST(Win32RemovableDrive, CarriesASmallVerifierRun) {
  RemovableDrive stick;
  ASSERT_TRUE(stick.ready());
  std::atomic<bool> cancel{false};
  usb::VerifyBoard board;
  // Marked running beforehand, so that reading false afterwards shows the worker cleared it.
  board.update([](usb::VerifyStatus& s) { s.running = true; });
  // 3u << 20 is 3145728 bytes (3 MiB); the figures below expect exactly that many written and read
  // back, with no bad bytes.
  usb::verify_worker(fs::path(stick.mount()) / usb::kVerifyFolderName, 3u << 20, usb::device_files(), cancel, board);
  auto s = board.copy();
  EXPECT_FALSE(s.running);
  EXPECT_EQ(s.phase, "done");
  EXPECT_EQ(s.error, std::nullopt);
  EXPECT_EQ(s.written_bytes, 3u << 20);
  EXPECT_EQ(s.verified_bytes, 3u << 20);
  EXPECT_EQ(s.bad_bytes, 0u);
  EXPECT_TRUE(empty_folder(stick.folder())) << "the test folder is removed";
}

// Wine gives a file the serial of the drive letter it finds for it, and
// reads its drive list again at most once a second: a letter that comes over
// the folder during a run changes the serial, not the file.
TEST(Win32RemovableDrive, AFileMadeBeforeADriveCameOverItsFolderStillGoes) {
  testing::TempTree t;
  auto folder = DirectFolder::make(t.root(), usb::kVerifyFolderName);
  ASSERT_TRUE(folder);
  auto file = folder->create_file("00000.dat");
  ASSERT_TRUE(file);
  // The identity is taken while the folder is still plain, before any drive letter covers it.
  auto made = file->identity();
  ASSERT_TRUE(made);
  ASSERT_TRUE(file->close());
  RemovableDrive over(DRIVE_REMOVABLE, folder->path());
  ASSERT_TRUE(over.ready());
  ::Sleep(1100);  // past Wine's second
  auto again = DirectFile::open_read(folder->path() / "00000.dat");
  ASSERT_TRUE(again);
  // The file index must match the one recorded at creation, even though the serial may now differ.
  EXPECT_EQ(again->identity()->index, made->index);
  ASSERT_TRUE(again->close());
  // Removal is given the identity recorded at creation and must still succeed after the letter
  // came over the folder.
  EXPECT_TRUE(folder->remove_file("00000.dat", *made));
  EXPECT_TRUE(folder->remove());
  EXPECT_FALSE(fs::exists(folder->path()));
}

TEST(Win32RemovableDrive, CarriesTheStockFile) {
  RemovableDrive stick;
  ASSERT_TRUE(stick.ready());
  // No first place is offered, and the searched mounts are the system drive and the stick; the
  // stock file is expected in the stick's root.
  usb::StockPlaces places{[] { return std::optional<std::string>(); },
                          [&] { return std::vector<std::string>{"C:\\", stick.mount()}; }};
  auto expected = fs::path(stick.mount()) / usb::kStockFileName;
  EXPECT_EQ(usb::stock_file_path(places), expected);
  // The page's own form: the serial cell as a formula of its text.
  const std::string header = "Serial,\"Model\"";
  // Each call returns the stock file's path as UTF-8 text.
  EXPECT_EQ(usb::add_stock_row("S1", header, "=\"S1\",\"Müller €\"", places), utf8_from_path(expected));
  EXPECT_EQ(usb::add_stock_row("S2", header, "=\"S2\",\"B\"", places), utf8_from_path(expected));
  // Adding S1 again drops its earlier row and appends the new one, so S2 ends up before S1.
  EXPECT_EQ(usb::add_stock_row("S1", header, "=\"S1\",\"C\"", places), utf8_from_path(expected));
  // The file starts with the UTF-8 byte order mark, then holds the header and the rows, each
  // ending in CRLF.
  EXPECT_EQ(testing::read_file(expected), "\xEF\xBB\xBF" + header + "\r\n=\"S2\",\"B\"\r\n=\"S1\",\"C\"\r\n");
  for (const auto& e : fs::directory_iterator(stick.folder()))
    EXPECT_EQ(e.path().filename(), fs::path(usb::kStockFileName)) << "no temporary file stays behind";
}

}  // namespace
}  // namespace tarnel::platform
